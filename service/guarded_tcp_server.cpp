#include "guarded_tcp_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace lumeq::service {

namespace {

// The socket reads at most this much at once, so a flood is seen before it is held.
constexpr qint64 readChunk = 256 * 1024;

class ConnectionGuard : public QObject {
    Q_OBJECT
public:
    explicit ConnectionGuard(QTcpSocket* socket) : QObject(socket) {
        idle_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, socket, &QTcpSocket::abort);
        // Connected before the HTTP library's own handler, so it counts what that one will read.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            received_ += socket->bytesAvailable();
            if (received_ > GuardedTcpServer::maxRequestBytes)
                QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
        });
        idle_.start(GuardedTcpServer::idleTimeoutMs);
    }

    void answered() {
        received_ = 0;
        idle_.start(GuardedTcpServer::idleTimeoutMs);
    }
    void stop() {
        idle_.stop();
        disconnect(parent(), nullptr, this, nullptr);
    }

private:
    QTimer idle_;
    qint64 received_ = 0;
};

}  // namespace

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setReadBufferSize(readChunk);
    new ConnectionGuard(socket);
    addPendingConnection(socket);
}

void GuardedTcpServer::requestAnswered(QTcpSocket* socket) {
    if (auto* guard = socket->findChild<ConnectionGuard*>(QString(), Qt::FindDirectChildrenOnly)) guard->answered();
}

void GuardedTcpServer::streaming(QTcpSocket* socket) {
    if (auto* guard = socket->findChild<ConnectionGuard*>(QString(), Qt::FindDirectChildrenOnly)) guard->stop();
}

}  // namespace lumeq::service

#include "guarded_tcp_server.moc"
