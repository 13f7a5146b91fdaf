/*
 * Finds where an HTTP request head ends in the received bytes and parses the request line and
 * headers into an HttpRequest. Both accept bare LF as well as CRLF line ends.
 */
#include "http_request.h"

#include <QUrl>

namespace lumeq::service {

QByteArray HttpRequest::header(const QByteArray& lowerName) const {
    // Names are stored in lower case, so lowerName must be lower case too. The first header with
    // that name wins.
    for (const auto& [name, value] : headers)
        if (name == lowerName) return value;
    return {};
}

qsizetype requestHeadEnd(const QByteArray& received) {
    const qsizetype crlf = received.indexOf("\r\n\r\n");
    const qsizetype lf = received.indexOf("\n\n");
    // Whichever blank line comes first counts. The result is the offset just past it: "GET /
    // HTTP/1.1\r\n\r\n" gives 14 + 4 = 18, and -1 means the head is not complete yet.
    if (crlf >= 0 && (lf < 0 || crlf < lf)) return crlf + 4;
    return lf >= 0 ? lf + 2 : -1;
}

std::optional<HttpRequest> parseRequestHead(const QByteArray& head) {
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);

    const QByteArray& requestLine = lines.constFirst();
    const qsizetype firstSpace = requestLine.indexOf(' ');
    const qsizetype lastSpace = requestLine.lastIndexOf(' ');
    // The method runs to the first space and the version comes after the last one, so the target
    // may itself hold spaces.
    if (firstSpace <= 0 || lastSpace <= firstSpace) return std::nullopt;

    HttpRequest request;
    request.method = requestLine.left(firstSpace);
    request.version = requestLine.mid(lastSpace + 1);
    request.target = requestLine.mid(firstSpace + 1, lastSpace - firstSpace - 1).trimmed();
    if (!request.version.startsWith("HTTP/") || !request.target.startsWith('/')) return std::nullopt;

    const qsizetype query = request.target.indexOf('?');
    // Only the part before "?" is percent-decoded into path. The target keeps the query as it was
    // received.
    request.path = QUrl::fromPercentEncoding(query < 0 ? request.target : request.target.left(query));

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines with no colon, or with one as their first character, are skipped rather than
        // failing the request.
        if (colon <= 0) continue;
        request.headers.append({lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed()});
    }
    return request;
}

}  // namespace lumeq::service
