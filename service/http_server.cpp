/*
 * Turns each request arriving on a loopback port into an HttpRequest, lets the handler answer it
 * and writes that answer back, with one log line per request. handleRequest is the whole path: it
 * refuses methods other than GET, HEAD and POST with 405, then does one of three things. It writes
 * a finished response and keeps or closes the connection, or it writes a head and hands the socket
 * to a stream callback, or it hands the socket at once to a later callback that writes everything
 * itself. responseHead and httpResponse build the pieces, and mediaType strips a Content-Type down
 * for comparisons.
 */
#include "http_server.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QTcpSocket>

#include "guarded_tcp_server.h"
#include "log.h"

namespace lumeq::service {

namespace {

// Reason phrases for the statuses this service sends; any other status still gets a well-formed
// status line, with the word Status.
QByteArray reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Methods outside this list become OTHER, which handleRequest answers with 405.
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

// The target is the URL re-encoded without scheme, authority and fragment, so path and query as
// sent; header names are lower-cased here because HttpRequest::header looks them up by lower-case
// name.
HttpRequest plainRequest(const QHttpServerRequest& request) {
    HttpRequest plain;
    plain.method = methodName(request.method());
    plain.target = request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    plain.path = request.url().path();
    for (const auto& [name, value] : request.headers()) plain.headers.append({name.toLower(), value});
    plain.body = request.body();
    return plain;
}

}  // namespace

// Example: status 404, type text/plain, a 10-byte body and close false give the status line,
// Content-Type, Content-Length: 10 and the empty line. A stream gets no length, so its end is
// marked only by closing, which is why handleRequest always closes after one.
QByteArray responseHead(const HttpResponse& response, bool close) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    if (!response.contentType.isEmpty()) head += "Content-Type: " + response.contentType + "\r\n";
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

HttpServer::HttpServer(QString name, HttpHandler handler, QObject* parent)
    : QAbstractHttpServer(parent), name_(std::move(name)), handler_(std::move(handler)) {}

// error must point somewhere, since it is written on failure. The listening server becomes this
// object's child and is given to the Qt base by bind; on failure it is deleted so no idle listener
// stays behind.
bool HttpServer::listenOnLoopback(quint16 port, QString* error) {
    auto* server = new GuardedTcpServer(this);
    if (server->listen(QHostAddress::LocalHost, port)) {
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
    // A HEAD request reaches the handler like a GET; only the writing below leaves out its body.
    const bool headOnly = request.method == "HEAD";
    HttpResponse response;
    if (request.method != "GET" && !headOnly && request.method != "POST")
        response = httpResponse(405, "text/plain; charset=utf-8", "Only GET, HEAD and POST\n");
    else
        response = handler_(request);

    // The logged size is later or live when no body length is known, and 0 for HEAD since no body
    // is written.
    const QString size = response.later    ? QStringLiteral("later")
                         : response.stream ? QStringLiteral("live")
                                           : QString::number(headOnly ? 0 : response.body.size());
    // One arg() for all: a percent-encoded target must not be read as a place for the next one.
    logLine(QStringLiteral("%1 %2 \"%3\" %4 %5")
                .arg(name_, socket->peerAddress().toString(), QString::fromUtf8(request.method + ' ' + request.target),
                     response.later ? QStringLiteral("-") : QString::number(response.status), size));

    // A HEAD for a stream gets only a head, so its socket stays with the server; a later answer or
    // a stream that is really sent takes the socket for itself.
    if (response.later || (response.stream && !headOnly)) {
        // Whatever the client sends from now on is not another request.
        GuardedTcpServer::streaming(socket);
        disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    }
    // Nothing is written here for a later answer, neither head nor body: the callback owns the
    // socket's output from now on.
    if (response.later) {
        response.later(socket);
        return true;
    }
    // A stream always closes since its body has no length; otherwise the client's Connection:
    // close decides.
    const bool close = response.stream || request.header("connection").toLower() == "close";
    socket->write(responseHead(response, close));
    if (response.stream && !headOnly) {
        response.stream(socket);
        return true;
    }
    // For HEAD the head still carries the Content-Length of the body that is not sent.
    if (!headOnly) socket->write(response.body);
    if (close)
        socket->disconnectFromHost();
    else
        GuardedTcpServer::requestAnswered(socket);
    // True in every case, the 405 answer included, so the Qt base treats each request as handled.
    return true;
}

void HttpServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {
    // Never called: handleRequest answers every request.
}

// Example: "Text/HTML; charset=utf-8" has its ';' at 9, keeps "Text/HTML" and returns "text/html";
// without a ';' the whole value is trimmed and lowered.
QByteArray mediaType(const QByteArray& contentType) {
    const qsizetype parameters = contentType.indexOf(';');
    return contentType.left(parameters < 0 ? contentType.size() : parameters).trimmed().toLower();
}

}  // namespace lumeq::service
