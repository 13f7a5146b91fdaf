/*
 * Answers HTTP requests on the loopback interface from a table of pages keyed by path. Each
 * accepted socket gathers its request head in a dynamic property. readRequest then counts the path
 * and either answers at once or parks the socket in waiting_ while the page is held. release
 * answers the parked sockets for its path, and every answer closes the connection.
 */
#include "support/page_server.h"

#include <utility>

namespace lumeq::test {

PageServer::PageServer() {
    // With no port given the system picks a free one, which url reads back from the server.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString PageServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void PageServer::setPage(const QString& path, const QByteArray& html, int status) {
    // Keeps the held flag of an existing entry, so a page can be held before its content is set,
    // or replaced while held.
    pages_[path] = Page{html, status, pages_.value(path).held};
}

void PageServer::hold(const QString& path) { pages_[path].held = true; }

void PageServer::release(const QString& path) {
    pages_[path].held = false;
    // Rebuilds waiting_ from scratch: sockets for other paths go back in, and sockets already
    // deleted (null QPointer) are dropped.
    const auto waiting = std::exchange(waiting_, {});
    for (const auto& [socket, waitingPath] : waiting) {
        if (!socket) continue;
        if (waitingPath == path)
            answer(socket, path);
        else
            waiting_.append({socket, waitingPath});
    }
}

void PageServer::readRequest(QTcpSocket* socket) {
    // Only the request line matters; wait for the whole head before answering.
    const QByteArray received = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", received);
    if (!received.contains("\r\n\r\n")) return;

    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    // A target of "/a?x=1" is counted and looked up as "/a".
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    ++requests_[path];
    if (pages_.value(path).held)
        waiting_.append({socket, path});
    else
        answer(socket, path);
}

void PageServer::answer(QTcpSocket* socket, const QString& path) {
    const auto it = pages_.constFind(path);
    // A path with no page set gets a 404 with a short HTML body.
    const Page page = it != pages_.constEnd() ? *it : Page{"<html><body>not here</body></html>", 404};
    QByteArray response = "HTTP/1.1 " + QByteArray::number(page.status) + (page.status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(page.html.size()) + "\r\nConnection: close\r\n\r\n" + page.html;
    socket->write(response);
    socket->disconnectFromHost();
}

}  // namespace lumeq::test
