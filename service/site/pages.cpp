#include "site/pages.h"

#include "site/page_template.h"

namespace lumeq::service {

namespace {

QHash<QString, QString> channelValues(const Channel& channel, const Endpoints& endpoints) {
    return {{QStringLiteral("name"), htmlEscape(channel.name)},
            {QStringLiteral("badge"), htmlEscape(channel.badge)},
            {QStringLiteral("colour"), htmlEscape(channel.colour)},
            {QStringLiteral("about"), htmlEscape(channel.about)},
            {QStringLiteral("address"), htmlEscape(streamAddress(channel, endpoints))}};
}

}  // namespace

// Its "tv" and "radio" groups filled from the item template.
QByteArray homePage(const Endpoints& endpoints) {
    const QString itemTemplate = pageTemplate(QStringLiteral("home_item.html"));
    QString tv;
    QString radio;
    for (const Channel& channel : channelCatalog())
        (isTv(channel) ? tv : radio) += fillTemplate(itemTemplate, channelValues(channel, endpoints));
    return fillTemplate(pageTemplate(QStringLiteral("home.html")), {{QStringLiteral("tv"), tv}, {QStringLiteral("radio"), radio}})
        .toUtf8();
}

QByteArray listPage(const QByteArray& data) {
    // The JSON has no "<" outside its strings and escapes it in them: it cannot end the script
    // element it stands in.
    return fillTemplate(pageTemplate(QStringLiteral("list1.html")),
                        {{QStringLiteral("data"), data.isEmpty() ? QStringLiteral("null") : QString::fromUtf8(data)}})
        .toUtf8();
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
