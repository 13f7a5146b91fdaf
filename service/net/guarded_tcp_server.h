#pragma once
// The listening socket under the service's HTTP ports. The HTTP library waits for ever for a
// request head and holds one of any size, so each connection carries a guard: it is dropped
// when it sends nothing for a while before a request, and refused when more comes toward one
// request than a request may hold.
#include <QTcpServer>

namespace lumeq::service {

class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

    static constexpr int idleTimeoutMs = 15000;
    // Head and body, as they come over the wire.
    static constexpr qint64 maxRequestBytes = 1024 * 1024;

    // A request on the socket was answered: the next one may take its time again.
    static void requestAnswered(QTcpSocket* socket);
    // The socket now carries a live stream: no more requests come on it.
    static void streaming(QTcpSocket* socket);
    // The answer written is the last: the connection ends once it has left. What the client
    // still sends is thrown away for a moment first, since closing with it unread would send a
    // reset, and a client still sending could lose the answer with it.
    static void endAfterAnswer(QTcpSocket* socket);

signals:
    // More than maxRequestBytes came toward one request, the last of it not yet read by the HTTP
    // library: the receiver answers, and ends the connection (endAfterAnswer).
    void requestTooLarge(QTcpSocket* socket);

protected:
    void incomingConnection(qintptr descriptor) override;
};

}  // namespace lumeq::service
