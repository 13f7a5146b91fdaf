#pragma once
// The head of an HTTP request as the service's web ports read it.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace lumeq::service {

struct HttpRequest {
    QByteArray method;   // "GET"
    QByteArray target;   // as sent: "/live/Lumeq%20Haber.m3u8?x=1"
    QByteArray version;  // "HTTP/1.1"
    QString path;        // the target without its query, percent-decoded as UTF-8
    QList<QPair<QByteArray, QByteArray>> headers;  // names in lower case
    QByteArray body;     // what a POST sent after its head

    // The value of the first header of that (lower-case) name, or an empty array.
    QByteArray header(const QByteArray& lowerName) const;
};

// Where the request head ends in what arrived so far (just past the empty line), or -1.
qsizetype requestHeadEnd(const QByteArray& received);

// Reads a request head. Lenient where players are sloppy: a target with raw spaces or raw
// UTF-8 bytes (an address handed over undecoded) is taken whole, between the first and the
// last space of the request line. Returns nothing for a head that is not HTTP.
std::optional<HttpRequest> parseRequestHead(const QByteArray& head);

}  // namespace lumeq::service
