#include "site/pages.h"

#include "site/page_template.h"

namespace lumeq::service {

// The guide: the old home page's words in its header, the channels and programmes drawn by its
// script from the list's and the guide's JSON.
QByteArray homePage() {
    return pageTemplate(QStringLiteral("home.html")).toUtf8();
}

QByteArray listPage(const QByteArray& data) {
    // The JSON has no "<" outside its strings and escapes it in them: it cannot end the script
    // element it stands in.
    return fillTemplate(pageTemplate(QStringLiteral("list1.html")),
                        {{QStringLiteral("data"), data.isEmpty() ? QStringLiteral("null") : QString::fromUtf8(data)}})
        .toUtf8();
}

QByteArray channelsScript() {
    return pageTemplate(QStringLiteral("channels.js")).toUtf8();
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
