#include "http_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#include "log.h"

namespace lumeq::service {

namespace {

// A client that has not sent its whole head by then is dropped, so idle sockets do not pile up.
constexpr int headTimeoutMs = 15000;
constexpr qsizetype maxHeadBytes = 16 * 1024;
// The page posts small JSON documents; nothing bigger is taken.
constexpr qsizetype maxBodyBytes = 64 * 1024;

QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray responseHead(const HttpResponse& response) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty()) head += "Content-Type: " + response.contentType + "\r\n";
    if (!response.stream)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    return head;
}

}  // namespace

HttpResponse httpResponse(int status, QByteArray contentType, QByteArray body) {
    HttpResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

HttpServer::HttpServer(QString name, HttpHandler handler, QObject* parent)
    : QObject(parent), name_(std::move(name)), handler_(std::move(handler)) {
    connect(&server_, &QTcpServer::newConnection, this, &HttpServer::accept);
}

bool HttpServer::listen(quint16 port, QString* error) {
    if (server_.listen(QHostAddress::LocalHost, port)) return true;
    *error = QStringLiteral("cannot listen on 127.0.0.1:%1 for the %2: %3")
                 .arg(port)
                 .arg(name_, server_.errorString());
    return false;
}

void HttpServer::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, &QTcpSocket::abort);
        timeout->start(headTimeoutMs);
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, timeout, received] {
            *received += socket->readAll();
            const qsizetype end = requestHeadEnd(*received);
            if (end < 0 && received->size() <= maxHeadBytes) return;
            const auto refuse = [this, socket, timeout](int status) {
                disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
                delete timeout;
                socket->write(responseHead(httpResponse(status, {}, {})));
                socket->disconnectFromHost();
            };
            if (end < 0) return refuse(431);
            std::optional<HttpRequest> request = parseRequestHead(received->left(end));
            if (request && request->method == "POST") {
                bool known = false;
                const qsizetype length = request->header("content-length").toLongLong(&known);
                if (!known || length < 0) return refuse(411);
                if (length > maxBodyBytes) return refuse(413);
                if (received->size() - end < length) return;  // more of the body to come
                request->body = received->mid(end, length);
            }
            // What follows the request (a second one) is not read.
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            delete timeout;
            answer(socket, request);
        });
    }
}

void HttpServer::answer(QTcpSocket* socket, const std::optional<HttpRequest>& request) {
    HttpResponse response;
    if (!request)
        response = httpResponse(400, "text/plain; charset=utf-8", "Bad request\n");
    else if (request->method != "GET" && request->method != "HEAD" && request->method != "POST")
        response = httpResponse(405, "text/plain; charset=utf-8", "Only GET, HEAD and POST\n");
    else
        response = handler_(*request);

    const bool headOnly = request && request->method == "HEAD";
    logLine(QStringLiteral("%1 %2 \"%3\" %4 %5")
                .arg(name_, socket->peerAddress().toString(),
                     request ? QString::fromUtf8(request->method + ' ' + request->target + ' ' + request->version)
                             : QStringLiteral("-"))
                .arg(response.status)
                .arg(response.stream ? QStringLiteral("live") : QString::number(headOnly ? 0 : response.body.size())));

    socket->write(responseHead(response));
    if (response.stream && !headOnly) {
        response.stream(socket);
        return;
    }
    if (!headOnly) socket->write(response.body);
    socket->disconnectFromHost();
}

}  // namespace lumeq::service
