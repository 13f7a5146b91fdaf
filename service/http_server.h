#pragma once
// The service's web ports on Qt HttpServer, on 127.0.0.1 only: each request is answered by a
// handler, with one log line. Finished answers keep the connection for the next request; a
// live stream gets the socket after its head and keeps it.
#include <QAbstractHttpServer>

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
    // Set when the answer is not known yet (it comes from elsewhere): the socket is handed over
    // at once and whoever holds it writes head and body, then closes it.
    std::function<void(QTcpSocket*)> later;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

class HttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    HttpServer(QString name, HttpHandler handler, QObject* parent = nullptr);

    // False, with the reason in *error, when 127.0.0.1:port cannot be had.
    bool listenOnLoopback(quint16 port, QString* error);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    QString name_;
    HttpHandler handler_;
};

// A finished response with a body of the given type.
HttpResponse httpResponse(int status, QByteArray contentType, QByteArray body);

// The head of a response: a length unless it is a stream, "Connection: close" when asked.
QByteArray responseHead(const HttpResponse& response, bool close);

// The media type of a Content-Type: lower case, without parameters ("text/html").
QByteArray mediaType(const QByteArray& contentType);

}  // namespace lumeq::service
