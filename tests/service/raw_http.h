#pragma once
// A blocking HTTP client that sends the target exactly as given and reads the raw body,
// for checking what the service really puts on the wire (ICY blocks, endless streams).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace lumeq::service {

struct RawResponse {
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;  // names in lower case
    QByteArray body;
    bool closed = false;  // the server ended the connection after its answer

    QByteArray header(const QByteArray& lowerName) const;
};

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// Sends the request's bytes as they are to 127.0.0.1:port and reads one answer: until the
// connection closes, maxBody bytes of body have come, or timeoutMs passes. An answer that says
// "Connection: close" is read until the server really closes.
RawResponse rawExchange(quint16 port, const QByteArray& request, qsizetype maxBody = 64 * 1024 * 1024,
                        int timeoutMs = 20000);

// GET http://127.0.0.1:port + target. Reads until the connection closes, maxBody bytes of body
// have come, or timeoutMs passes. host: the Host header; empty means "127.0.0.1:port".
RawResponse rawGet(quint16 port, const QByteArray& target, const RawHeaders& headers = {},
                   qsizetype maxBody = 64 * 1024 * 1024, int timeoutMs = 20000, const QByteArray& host = {});

// The same for a full "http://127.0.0.1:port/..." address; the path goes out as written.
RawResponse rawGetUrl(const QString& address, const RawHeaders& headers = {}, qsizetype maxBody = 64 * 1024 * 1024,
                      int timeoutMs = 20000);

// The first StreamTitle of an ICY body whose blocks come every `interval` bytes.
QString firstIcyTitle(const QByteArray& body, qsizetype interval);

}  // namespace lumeq::service
