/*
 * Adapts Qt HttpServer to the service's own request and response types. listenOnLoopback binds a
 * GuardedTcpServer and records the port's own names. For each request, handleRequest builds an
 * HttpRequest, lets the gate refuse it, and otherwise asks the handler. It logs one line and
 * writes the head and body itself. A stream or a later answer takes the socket over, while a
 * finished answer keeps the connection unless close is asked. An oversized request never reaches
 * the handler and goes through refuseTooLarge instead.
 */
#include "net/http_server.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QTcpSocket>

#include "base/log.h"
#include "net/guarded_tcp_server.h"
#include "net/request_gate.h"

namespace lumeq::service {

namespace {

// The target as the log keeps it: a query may carry what is not ours to keep (the relay's
// addresses hold a provider's tokens), so only its presence is told.
QByteArray loggedTarget(const QByteArray& target) {
    // Example: "/live/a.m3u8?token=x" is logged as "/live/a.m3u8?…", and a target with no '?' is
    // kept whole.
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query) + "?…";
}

// Any status not listed still gets the word Status, so the status line stays well formed.
QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 421: return "Misdirected Request";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Methods outside this list come out as OTHER, which the gate then refuses with 405.
QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    default: return "OTHER";
    }
}

HttpRequest plainRequest(const QHttpServerRequest& request) {
    HttpRequest plain;
    plain.method = methodName(request.method());
    // Only path and query remain, still percent-encoded, as HttpRequest::target expects; path()
    // gives the decoded form.
    plain.target = request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    plain.path = request.url().path();
    // Names are lowered here so that HttpRequest::header can compare them exactly.
    for (const auto& [name, value] : request.headers()) plain.headers.append({name.toLower(), value});
    plain.body = request.body();
    return plain;
}

}  // namespace

QByteArray responseHead(const HttpResponse& response, bool close) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty()) head += "Content-Type: " + response.contentType + "\r\n";
    // A stream gets no Content-Length, because its end is the connection's end; handleRequest
    // therefore always closes after a stream.
    if (!response.stream) head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    if (close) head += "Connection: close\r\n";
    return head + "\r\n";
}

HttpResponse httpResponse(int status, QByteArray contentType, QByteArray body) {
    HttpResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

HttpServer::HttpServer(QString name, HttpHandler handler, QString address, QObject* parent)
    : QAbstractHttpServer(parent), name_(std::move(name)), handler_(std::move(handler)), address_(std::move(address)) {}

bool HttpServer::listenOnLoopback(quint16 port, QString* error) {
    auto* server = new GuardedTcpServer(this);
    if (server->listen(QHostAddress::LocalHost, port)) {
        // The key is serverPort(), not the argument, so with port 0 the names carry the port the
        // system picked.
        names_.emplace(server->serverPort(), address_);
        connect(server, &GuardedTcpServer::requestTooLarge, this, &HttpServer::refuseTooLarge);
        // Once bound, the base class calls handleRequest for each request read from this listener.
        bind(server);
        return true;
    }
    *error = QStringLiteral("cannot listen on 127.0.0.1:%1 for the %2: %3")
                 .arg(port)
                 .arg(name_, server->errorString());
    delete server;
    return false;
}

bool HttpServer::handleRequest(const QHttpServerRequest& qtRequest, QTcpSocket* socket) {
    const HttpRequest request = plainRequest(qtRequest);
    const bool headOnly = request.method == "HEAD";
    // The gate runs before the handler, and a refusal is logged and written like any other
    // response.
    const std::optional<HttpResponse> refused = refusal(request, *names_);
    HttpResponse response = refused ? *refused : handler_(request);

    // The log's size is "later" for an answer written elsewhere and "live" for a stream; otherwise
    // it is the body length, or 0 for HEAD, which sends no body.
    const QString size = response.later    ? QStringLiteral("later")
                         : response.stream ? QStringLiteral("live")
                                           : QString::number(headOnly ? 0 : response.body.size());
    logRequest(socket, request.method + ' ' + loggedTarget(request.target),
               response.later ? QStringLiteral("-") : QString::number(response.status), size);

    // A handed-over socket stops the guard's idle timer and byte count, and the library's reader
    // is cut off so stream bytes are never parsed as requests. A HEAD to a stream is not handed
    // over: it gets only the head, then closes.
    if (response.later || (response.stream && !headOnly)) {
        // Whatever the client sends from now on is not another request.
        GuardedTcpServer::streaming(socket);
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    }
    if (response.later) {
        // The later callback owns the socket from here, and this server writes nothing more on it.
        response.later(socket);
        return true;
    }
    // A stream always closes; otherwise the client's Connection: close, in any letter case,
    // decides.
    const bool close = response.stream || request.header("connection").toLower() == "close";
    socket->write(responseHead(response, close));
    if (response.stream && !headOnly) {
        response.stream(socket);
        return true;
    }
    // HEAD gets the head, with the body's length in it, but no body.
    if (!headOnly) socket->write(response.body);
    // A kept connection resets the guard's idle timer and byte count for the next request.
    if (close)
        socket->disconnectFromHost();
    else
        GuardedTcpServer::requestAnswered(socket);
    return true;
}

// More came toward one request than a request may hold: the HTTP library reads no more of it,
// the client is told why, and the connection ends.
void HttpServer::refuseTooLarge(QTcpSocket* socket) {
    // The library's reader is cut off first, so the partial request is never parsed. The 413 goes
    // out with Connection: close, and endAfterAnswer drains the socket and then ends it.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const QByteArray limit = QByteArray::number(GuardedTcpServer::maxRequestBytes);
    const HttpResponse response =
        httpResponse(413, "text/plain; charset=utf-8", "A request holds at most " + limit + " bytes\n");
    // No request line was read, so "-" stands in its place in the log.
    logRequest(socket, "-", QString::number(response.status), QString::number(response.body.size()));
    socket->write(responseHead(response, true) + response.body);
    GuardedTcpServer::endAfterAnswer(socket);
}

void HttpServer::logRequest(QTcpSocket* socket, const QByteArray& request, const QString& status, const QString& size) {
    // One arg() for all: a percent-encoded target must not be read as a place for the next one.
    logLine(QStringLiteral("%1 %2 \"%3\" %4 %5")
                .arg(name_, socket->peerAddress().toString(), QString::fromUtf8(request), status, size));
}

void HttpServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {
    // Never called: handleRequest answers every request.
}

// Example: "Text/HTML; charset=UTF-8" gives "text/html"; with no ';', the whole value is trimmed
// and lowered.
QByteArray mediaType(const QByteArray& contentType) {
    const qsizetype parameters = contentType.indexOf(';');
    return contentType.left(parameters < 0 ? contentType.size() : parameters).trimmed().toLower();
}

}  // namespace lumeq::service
