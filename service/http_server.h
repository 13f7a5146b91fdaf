#pragma once

#include "http_request.h"

#include <QObject>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // besides type, length and connection
    // Set for a live stream: after the head the socket is handed over and stays open.
    std::function<void(QTcpSocket*)> stream;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

// A small HTTP/1.1 server on 127.0.0.1: one request per connection (GET and HEAD), answered
// by the handler, one log line per request.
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
