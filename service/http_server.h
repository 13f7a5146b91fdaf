#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the service's web ports: one request per connection
// (GET, HEAD, and POST with a small Content-Length body), answered by a handler, one log line
// per request.
#include <QObject>
#include <QTcpServer>

#include <functional>

#include "http_request.h"

class QTcpSocket;

namespace lumeq::service {

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // besides type, length and connection
    // Set for a live stream: after the head the socket is handed over and stays open.
    std::function<void(QTcpSocket*)> stream;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer(QString name, HttpHandler handler, QObject* parent = nullptr);

    // False, with the reason in *error, when 127.0.0.1:port cannot be had.
    bool listen(quint16 port, QString* error);

private:
    void accept();
    void answer(QTcpSocket* socket, const std::optional<HttpRequest>& request);

    QString name_;
    HttpHandler handler_;
    QTcpServer server_;
};

// A finished response with a body of the given type.
HttpResponse httpResponse(int status, QByteArray contentType, QByteArray body);

}  // namespace lumeq::service
