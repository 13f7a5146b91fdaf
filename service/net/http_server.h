#pragma once
// The service's web ports on Qt HttpServer, on 127.0.0.1 only: each request is answered by a
// handler, with one log line, once it has passed the gate (request_gate.h). Finished answers
// keep the connection for the next request; a live stream gets the socket after its head and
// keeps it.
#include <QAbstractHttpServer>

#include <functional>
#include <optional>

#include "net/http_request.h"
#include "net/own_names.h"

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
    // address: where the build says this port is reached besides its loopback names, or empty.
    HttpServer(QString name, HttpHandler handler, QString address = {}, QObject* parent = nullptr);

    // False, with the reason in *error, when 127.0.0.1:port cannot be had. Port 0: one the
    // system picks.
    bool listenOnLoopback(quint16 port, QString* error);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void refuseTooLarge(QTcpSocket* socket);
    void logRequest(QTcpSocket* socket, const QByteArray& request, const QString& status, const QString& size);

    QString name_;
    HttpHandler handler_;
    QString address_;
    std::optional<OwnNames> names_;  // once the port is known
};

// A finished response with a body of the given type.
HttpResponse httpResponse(int status, QByteArray contentType, QByteArray body);

// The head of a response: a length unless it is a stream, "Connection: close" when asked.
QByteArray responseHead(const HttpResponse& response, bool close);

// The media type of a Content-Type: lower case, without parameters ("text/html").
QByteArray mediaType(const QByteArray& contentType);

}  // namespace lumeq::service
