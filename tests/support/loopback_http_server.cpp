#include "support/loopback_http_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

namespace lumeq::test {

struct LoopbackHttpServer::State {
    QString root;
    QThread thread;
    QObject* home = nullptr;  // lives in the server's thread and owns its objects
    mutable QMutex mutex;
    Hook hook;
    QStringList requests;
    QList<QByteArray> hosts;
};

namespace {

QByteArray reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The value of the Host header of a request's head, or nothing.
QByteArray hostOf(const QByteArray& head) {
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith("host:")) return line.mid(5).trimmed();
    return {};
}

void send(QTcpSocket* socket, const HttpReply& reply, bool withBody) {
    if (reply.fault == HttpReply::Fault::Silence) return;
    if (reply.fault == HttpReply::Fault::HangUp) return socket->abort();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n");
    if (withBody) socket->write(reply.body);
    socket->disconnectFromHost();
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(const QString& root, quint16 port) : state_(std::make_unique<State>()) {
    state_->root = QDir(root).absolutePath();
    state_->thread.start();
    state_->home = new QObject;
    state_->home->moveToThread(&state_->thread);
    State* state = state_.get();  // outlives the server, which goes first in the destructor
    QMetaObject::invokeMethod(
        state->home,
        [this, state, port] {
            auto* server = new QTcpServer(state->home);
            server->listen(QHostAddress::LocalHost, port);
            port_ = server->serverPort();
            QObject::connect(server, &QTcpServer::newConnection, server, [server, state] {
                while (QTcpSocket* socket = server->nextPendingConnection()) {
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, state] {
                        if (socket->property("answered").toBool()) return;
                        const QByteArray seen = socket->peek(socket->bytesAvailable());
                        if (!seen.contains("\r\n\r\n")) return;  // the whole head first
                        socket->setProperty("answered", true);
                        const QList<QByteArray> line = socket->readLine().trimmed().split(' ');
                        if (line.size() < 3) return send(socket, {400}, true);
                        const bool head = line[0] == "HEAD";
                        const QString path = QUrl::fromPercentEncoding(line[1].split('?').first());
                        Hook hook;
                        {
                            QMutexLocker lock(&state->mutex);
                            state->requests << path;
                            state->hosts << hostOf(seen.left(seen.indexOf("\r\n\r\n")));
                            hook = state->hook;
                        }
                        if (hook)
                            if (auto reply = hook(path)) return send(socket, *reply, !head);
                        if (path.split('/').contains("..")) return send(socket, {403}, true);
                        QFile file(state->root + path);
                        if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
                            return send(socket, {404}, !head);
                        send(socket, {200, contentTypeOf(path), file.readAll(), {}}, !head);
                    });
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    QObject* home = state_->home;
    QMetaObject::invokeMethod(home, [home] { delete home; }, Qt::BlockingQueuedConnection);
    state_->thread.quit();
    state_->thread.wait();
}

std::string LoopbackHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(path).toStdString();
}

void LoopbackHttpServer::setHook(Hook hook) {
    QMutexLocker lock(&state_->mutex);
    state_->hook = std::move(hook);
}

QStringList LoopbackHttpServer::requests() const {
    QMutexLocker lock(&state_->mutex);
    return state_->requests;
}

QList<QByteArray> LoopbackHttpServer::hosts() const {
    QMutexLocker lock(&state_->mutex);
    return state_->hosts;
}

QByteArray LoopbackHttpServer::contentTypeOf(const QString& fileName) {
    static const QList<QPair<QString, QByteArray>> kTypes = {
        {"m3u8", "application/vnd.apple.mpegurl"}, {"m3u", "audio/x-mpegurl"},
        {"pls", "audio/x-scpls"}, {"ts", "video/mp2t"}, {"mkv", "video/x-matroska"},
        {"mp4", "video/mp4"}, {"aac", "audio/aac"}, {"mp3", "audio/mpeg"},
        {"html", "text/html; charset=utf-8"}, {"txt", "text/plain; charset=utf-8"},
    };
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const auto& [ext, type] : kTypes)
        if (ext == suffix) return type;
    return "application/octet-stream";
}

}  // namespace lumeq::test
