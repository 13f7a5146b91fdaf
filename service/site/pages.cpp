#include "site/pages.h"

#include "site/page_template.h"

namespace lumeq::service {

namespace {

QHash<QString, QString> channelValues(const Channel& channel, const Endpoints& endpoints) {
    return {{QStringLiteral("name"), htmlEscape(channel.name)},
            {QStringLiteral("badge"), htmlEscape(channel.badge)},
            {QStringLiteral("colour"), htmlEscape(channel.colour)},
            {QStringLiteral("about"), htmlEscape(channel.about)},
            {QStringLiteral("address"), htmlEscape(streamAddress(channel, endpoints))},
            {QStringLiteral("kind"), isTv(channel) ? QStringLiteral("tv") : QStringLiteral("radyo")}};
}

// The page with its "tv" and "radio" groups filled from the item template.
QByteArray channelPage(const QString& page, const QString& item, const Endpoints& endpoints,
                       const std::function<void(const Channel&, QHash<QString, QString>&)>& extra) {
    const QString itemTemplate = pageTemplate(item);
    QString tv;
    QString radio;
    for (const Channel& channel : channelCatalog()) {
        QHash<QString, QString> values = channelValues(channel, endpoints);
        extra(channel, values);
        (isTv(channel) ? tv : radio) += fillTemplate(itemTemplate, values);
    }
    return fillTemplate(pageTemplate(page), {{QStringLiteral("tv"), tv}, {QStringLiteral("radio"), radio}}).toUtf8();
}

}  // namespace

QByteArray homePage(const Endpoints& endpoints) {
    return channelPage(QStringLiteral("home.html"), QStringLiteral("home_item.html"), endpoints,
                       [](const Channel&, QHash<QString, QString>&) {});
}

QByteArray listPage(const Endpoints& endpoints) {
    const QString self = serviceRoot(endpoints) + QStringLiteral("/livetv/list1.php");
    return channelPage(QStringLiteral("list1.html"), QStringLiteral("list_item.html"), endpoints,
                       [&](const Channel& channel, QHash<QString, QString>& values) {
                           values.insert(QStringLiteral("href"),
                                         htmlEscape(self + QLatin1Char('#') + streamAddress(channel, endpoints)));
                       });
}

QByteArray userListPage() {
    return pageTemplate(QStringLiteral("user_list.html")).toUtf8();
}

QByteArray advertPage() {
    return pageTemplate(QStringLiteral("reklam1.html")).toUtf8();
}

QByteArray helpPage(const Endpoints& endpoints) {
    return fillTemplate(pageTemplate(QStringLiteral("help.html")),
                        {{QStringLiteral("service"), htmlEscape(serviceRoot(endpoints))}})
        .toUtf8();
}

QByteArray makerPage(const Endpoints& service) {
    return fillTemplate(pageTemplate(QStringLiteral("maker.html")),
                        {{QStringLiteral("service"), htmlEscape(serviceRoot(service))}})
        .toUtf8();
}

QByteArray notFoundPage() {
    return pageTemplate(QStringLiteral("not_found.html")).toUtf8();
}

}  // namespace lumeq::service
