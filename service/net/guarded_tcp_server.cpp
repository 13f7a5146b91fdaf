#include "net/guarded_tcp_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace lumeq::service {

namespace {

// The HTTP library reads a request in a transaction: every byte of it stays in the socket's
// buffer until the whole request has come. So the buffer holds the largest request there may
// be, and one byte more, which tells a request over the limit from one just at it.
constexpr qint64 readBufferBytes = GuardedTcpServer::maxRequestBytes + 1;

// How long what a refused client still sends is read and thrown away.
constexpr int lingerMs = 2000;

class ConnectionGuard : public QObject {
    Q_OBJECT
public:
    ConnectionGuard(QTcpSocket* socket, GuardedTcpServer* server) : QObject(socket) {
        idle_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, socket, &QTcpSocket::abort);
        // Connected before the HTTP library's own handler, so it counts what that one will read
        // and a request over the limit is refused before that one sees it whole.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, server] {
            received_ += socket->bytesAvailable();
            if (received_ <= GuardedTcpServer::maxRequestBytes) return;
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            emit server->requestTooLarge(socket);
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

ConnectionGuard* guardOf(QTcpSocket* socket) {
    return socket->findChild<ConnectionGuard*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setReadBufferSize(readBufferBytes);
    new ConnectionGuard(socket, this);
    addPendingConnection(socket);
}

void GuardedTcpServer::requestAnswered(QTcpSocket* socket) {
    if (auto* guard = guardOf(socket)) guard->answered();
}

void GuardedTcpServer::streaming(QTcpSocket* socket) {
    if (auto* guard = guardOf(socket)) guard->stop();
}

void GuardedTcpServer::endAfterAnswer(QTcpSocket* socket) {
    if (auto* guard = guardOf(socket)) guard->stop();
    // Our side ends once the answer has left; the client reads it, then the end.
    const auto endOurSide = [socket] {
        if (socket->bytesToWrite() == 0) ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, endOurSide);
    socket->flush();
    endOurSide();
    // The HTTP library keeps what it reads until a request is whole: that ends here.
    if (socket->isTransactionStarted()) socket->commitTransaction();
    const auto throwAway = [socket] { socket->skip(socket->bytesAvailable()); };
    connect(socket, &QTcpSocket::readyRead, socket, throwAway);
    throwAway();
    QTimer::singleShot(lingerMs, socket, &QTcpSocket::abort);
}

}  // namespace lumeq::service

#include "guarded_tcp_server.moc"
