#pragma once
// An HTTP request as the service's routes see it, whatever read it off the wire.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace lumeq::service {

struct HttpRequest {
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    QByteArray method;   // "GET"
    QByteArray target;   // path and query, percent-encoded: "/live/Lumeq%20Haber.m3u8?x=1"
    QString path;        // the target without its query, percent-decoded as UTF-8
    Headers headers;     // names in lower case
    QByteArray body;

    // The value of the first header of that (lower-case) name, or an empty array.
    QByteArray header(const QByteArray& lowerName) const;
};

}  // namespace lumeq::service
