/*
 * A blocking loopback HTTP client for tests: rawExchange writes the request bytes unchanged, then
 * reads until the body is complete, maxBody bytes have come, the socket closes or the deadline
 * passes. After that it splits the head into a status code and lower-cased header pairs. rawGet
 * builds a GET request around rawExchange, and rawGetUrl parses a loopback address into rawGet's
 * arguments. firstIcyTitle works separately on a body already read, walking its ICY metadata
 * blocks.
 */
#include "raw_http.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpSocket>

namespace lumeq::service {

// Linear scan in which the first matching pair wins. Stored names are lower-cased, so a mixed-case
// argument never matches; a missing header gives an empty array.
QByteArray RawResponse::header(const QByteArray& lowerName) const {
    for (const auto& [name, value] : headers)
        if (name == lowerName) return value;
    return {};
}

RawResponse rawExchange(quint16 port, const QByteArray& request, qsizetype maxBody, int timeoutMs) {
    RawResponse response;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // A failed connect returns the default response: status 0, no headers, closed false.
    if (!socket.waitForConnected(timeoutMs)) return response;
    socket.write(request);

    QByteArray received;
    qsizetype headEnd = -1;
    // A finished answer keeps the connection open for the next request: it ends at its length,
    // unless it says the connection closes after it.
    qsizetype length = -1;
    bool closing = false;
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Body size is -1 until the blank line is found, so neither stop test fires before the
        // head is complete.
        const qsizetype body = headEnd < 0 ? -1 : received.size() - headEnd;
        // Example: Content-Length 5 with headEnd 100 stops once 105 bytes are in. When the answer
        // says it closes, only maxBody, a disconnect or the deadline stops the loop.
        if (body >= maxBody || (!closing && length >= 0 && body >= length)) break;
        // Clamped to at least 1 ms, so the wait is never zero or negative; Qt reads -1 as no
        // timeout.
        if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (socket.state() != QAbstractSocket::ConnectedState) break;
            // Still connected but quiet: loop again so the deadline is checked.
            continue;
        }
        received += socket.readAll();
        // The head end is searched for only until it is found; adding 4 moves headEnd to the first
        // body byte.
        if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
            headEnd += 4;
            const QString head = QString::fromLatin1(received.left(headEnd));
            // The leading "\r\n" keeps the match off the status line; any number of spaces may
            // follow the colon, and the first match wins.
            static const QRegularExpression contentLength(QStringLiteral("\r\ncontent-length: *(\\d+)"),
                                                          QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch match = contentLength.match(head);
            if (match.hasMatch()) length = match.captured(1).toLongLong();
            closing = head.contains(QStringLiteral("\r\nconnection: close\r\n"), Qt::CaseInsensitive);
        }
    }
    // Collects bytes that arrived after the loop's last read.
    received += socket.readAll();
    // A keep-alive answer read to its length leaves closed false.
    response.closed = socket.state() != QAbstractSocket::ConnectedState;
    // A head that never ended gives status 0 and no headers; only closed is set.
    if (headEnd < 0) return response;

    // Splitting on '\n' leaves a trailing '\r' on each line, which trimmed() removes from header
    // parts; "HTTP/1.1 200 OK\r" gives 200.
    const QList<QByteArray> lines = received.left(headEnd - 4).split('\n');
    response.status = lines.constFirst().split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines with no colon, or one at the very start, are skipped.
        if (colon > 0) response.headers.append({lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed()});
    }
    // Capped at maxBody, and shorter than Content-Length if the deadline came first.
    response.body = received.mid(headEnd, maxBody);
    return response;
}

RawResponse rawGet(quint16 port, const QByteArray& target, const RawHeaders& headers, qsizetype maxBody,
                   int timeoutMs, const QByteArray& host) {
    QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: "
                         + (host.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : host) + "\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    // The extra CRLF ends the header block; the target goes out unencoded.
    return rawExchange(port, request + "\r\n", maxBody, timeoutMs);
}

RawResponse rawGetUrl(const QString& address, const RawHeaders& headers, qsizetype maxBody, int timeoutMs) {
    static const QRegularExpression shape(QStringLiteral("^http://127\\.0\\.0\\.1:(\\d+)(/.*)$"));
    const QRegularExpressionMatch match = shape.match(address);
    if (!match.hasMatch()) return {};
    return rawGet(static_cast<quint16>(match.captured(1).toUInt()), match.captured(2).toUtf8(), headers, maxBody,
                  timeoutMs);
}

QString firstIcyTitle(const QByteArray& body, qsizetype interval) {
    // With interval 8192 and a length byte of 2 at 8192, the text is bytes 8193–8224, and the next
    // block starts at 8192 + 33 + 8192 = 16417.
    for (qsizetype at = interval; at < body.size(); at += interval) {
        const qsizetype length = static_cast<unsigned char>(body[at]) * 16;
        const QString text = QString::fromUtf8(body.mid(at + 1, length));
        static const QRegularExpression title(QStringLiteral("StreamTitle='(.*?)';"));
        // The first block holding a StreamTitle wins, even an empty one; zero-length blocks hold
        // no text.
        if (const QRegularExpressionMatch match = title.match(text); match.hasMatch()) return match.captured(1);
        at += 1 + length;
    }
    return {};
}

}  // namespace lumeq::service
