#pragma once
// The listening socket under the service's HTTP ports. The HTTP library waits for ever for a
// request head and holds one of any size, so each connection carries a guard: it is dropped
// when it sends nothing for a while before a request, or more than a request may hold.
#include <QTcpServer>

namespace lumeq::service {

class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

    static constexpr int idleTimeoutMs = 15000;
    static constexpr qint64 maxRequestBytes = 1024 * 1024;

    // A request on the socket was answered: the next one may take its time again.
    static void requestAnswered(QTcpSocket* socket);
    // The socket now carries a live stream: no more requests come on it.
    static void streaming(QTcpSocket* socket);

protected:
    void incomingConnection(qintptr descriptor) override;
};

}  // namespace lumeq::service
