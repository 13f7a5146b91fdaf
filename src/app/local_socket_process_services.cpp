#include "app/local_socket_process_services.h"

#include <QLocalSocket>
#include <QStandardPaths>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace lumeq {

namespace {
constexpr int kConnectWaitMs = 1000;

// The socket's folder and mode keep other users out already; the peer's own
// credentials decide even where they do not (a runtime folder opened to others).
bool fromThisUser(const QLocalSocket& peer) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(peer.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::getuid();
}
}  // namespace

const QByteArray LocalSocketProcessServices::kActivateMessage = "activate\n";

LocalSocketProcessServices::LocalSocketProcessServices(QString title) : title_(std::move(title)) {}

QString LocalSocketProcessServices::socketPath(const QString& title) {
    // The runtime folder belongs to the user alone (mode 0700).
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + title;
}

bool LocalSocketProcessServices::previousCopyRunning() {
    const QString path = socketPath(title_);
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kConnectWaitMs)) return true;
    // Nobody answers: a socket file left by a killed copy is stale. Listening
    // replaces a live socket silently too, which is why we asked first.
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(path)) QObject::connect(&server_, &QLocalServer::newConnection, [this] { serve(); });
    return false;
}

void LocalSocketProcessServices::serve() {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
        if (!fromThisUser(*peer)) {
            peer->abort();
            peer->deleteLater();
            continue;
        }
        QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
            const QByteArray message = peer->readAll();
            if (message == kActivateMessage && onActivateRequest) onActivateRequest();
            peer->disconnectFromServer();
        });
    }
}

void LocalSocketProcessServices::activateApplication(const QString& title) {
    QLocalSocket socket;
    socket.connectToServer(socketPath(title));
    if (!socket.waitForConnected(kConnectWaitMs)) return;
    socket.write(kActivateMessage);
    socket.waitForBytesWritten(kConnectWaitMs);
    socket.disconnectFromServer();
}

void LocalSocketProcessServices::endNow() {
    if (releaseBeforeExit) releaseBeforeExit();
    std::fflush(nullptr);
    ::_exit(0);
}

}  // namespace lumeq
