// The web ports' HTTP server with real sockets: keep-alive, HEAD, bodies, a live stream, and
// clients that are slow, sloppy or hostile. The server runs in a thread of its own so that the
// test's clients may block.
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "net/guarded_tcp_server.h"
#include "net/http_server.h"
#include "raw_http.h"

namespace lumeq::service {

namespace {

HttpResponse echo(const HttpRequest& request) {
    if (request.path == QLatin1String("/live")) {
        HttpResponse response;
        response.contentType = "video/mp2t";
        response.stream = [](QTcpSocket* socket) {
            auto* tick = new QTimer(socket);
            QObject::connect(tick, &QTimer::timeout, socket, [socket] {
                if (socket->bytesToWrite() < 1024 * 1024) socket->write(QByteArray(188 * 10, 'G'));
            });
            tick->start(5);
        };
        return response;
    }
    return httpResponse(200, "text/plain", request.method + ' ' + request.path.toUtf8() + ' ' + request.body);
}

class HttpServerTest : public testing::Test {
protected:
    void SetUp() override {
        thread_.start();
        server_ = new HttpServer(QStringLiteral("test"), echo);
        server_->moveToThread(&thread_);
        QMetaObject::invokeMethod(
            server_,
            [this] {
                // Port 0: the system picks a free one.
                QString error;
                ASSERT_TRUE(server_->listenOnLoopback(0, &error)) << error.toStdString();
                port_ = server_->serverPorts().value(0);
            },
            Qt::BlockingQueuedConnection);
        ASSERT_NE(port_, 0);
    }
    void TearDown() override {
        QMetaObject::invokeMethod(server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    // The Host header of a request to the server by its own address.
    QByteArray host() const { return "Host: 127.0.0.1:" + QByteArray::number(port_) + "\r\n"; }

    // Connects, sends, and reads until `enough` bytes came, the server closed, or 5 s passed.
    QByteArray exchange(QTcpSocket& socket, const QByteArray& request, qsizetype enough = 1 << 20) {
        if (socket.state() != QAbstractSocket::ConnectedState) {
            socket.connectToHost(QStringLiteral("127.0.0.1"), port_);
            if (!socket.waitForConnected(5000)) return {};
        }
        socket.write(request);
        socket.waitForBytesWritten(5000);
        QByteArray received;
        while (received.size() < enough && socket.waitForReadyRead(5000)) received += socket.readAll();
        return received;
    }

    QThread thread_;
    HttpServer* server_ = nullptr;
    quint16 port_ = 0;
};

TEST_F(HttpServerTest, AnswersOneConnectionsRequestsInTurnWithTheirBodies) {
    QTcpSocket socket;
    const QByteArray first = "GET /a%20b?x=1 HTTP/1.1\r\n" + host() + "\r\n";
    EXPECT_TRUE(exchange(socket, first, 80).endsWith("\r\n\r\nGET /a b "));
    const QByteArray post =
        "POST /favourites HTTP/1.1\r\n" + host() + "Content-Type: application/json\r\nContent-Length: 5\r\n\r\n[1,2]";
    EXPECT_TRUE(exchange(socket, post, 80).endsWith("\r\n\r\nPOST /favourites [1,2]"));
    const QByteArray head = "HEAD /c HTTP/1.1\r\n" + host() + "\r\n";
    const QByteArray headAnswer = exchange(socket, head, 60);
    EXPECT_TRUE(headAnswer.contains("Content-Length: 8\r\n")) << headAnswer.toStdString();
    EXPECT_TRUE(headAnswer.endsWith("\r\n\r\n")) << "a HEAD answer has no body";
    EXPECT_EQ(socket.state(), QAbstractSocket::ConnectedState);
}

TEST_F(HttpServerTest, ClosesWhenTheClientAsks) {
    QTcpSocket socket;
    const QByteArray answer = exchange(socket, "GET /a HTTP/1.1\r\n" + host() + "Connection: close\r\n\r\n");
    EXPECT_TRUE(answer.contains("Connection: close\r\n"));
    EXPECT_TRUE(answer.endsWith("GET /a "));
}

TEST_F(HttpServerTest, StreamsALiveAnswerWhileOthersAreServed) {
    QTcpSocket live;
    QByteArray stream = exchange(live, "GET /live HTTP/1.1\r\n" + host() + "\r\n", 100 * 1024);
    ASSERT_TRUE(stream.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_FALSE(stream.contains("Content-Length"));
    EXPECT_EQ(rawGet(port_, "/other").body, "GET /other ");
    // What the client sends on a live connection is no request: no answer lands in the stream.
    live.write("GET /inside HTTP/1.1\r\n" + host() + "\r\n");
    while (stream.size() < 2 * 1024 * 1024 && live.waitForReadyRead(5000)) stream += live.readAll();
    EXPECT_GE(stream.size(), 2 * 1024 * 1024);
    EXPECT_EQ(stream.count("HTTP/1.1"), 1);
}

TEST_F(HttpServerTest, AnswersRequestsUpToTheLimitAndRefusesAByteMoreAtOnce) {
    // A POST whose head and body together are `total` bytes, its body sent whole or in chunks
    // of 16 KiB (then a few bytes less).
    const auto request = [this](qint64 total, bool chunked) {
        const QByteArray head = "POST /big HTTP/1.1\r\n" + host() + "Content-Type: application/json\r\n";
        if (chunked) {
            const QByteArray chunk = "4000\r\n" + QByteArray(0x4000, ' ') + "\r\n";
            QByteArray body = "Transfer-Encoding: chunked\r\n\r\n";
            while (head.size() + body.size() + chunk.size() + 5 <= total) body += chunk;
            return head + body + "0\r\n\r\n";
        }
        const QByteArray lengthField = "Content-Length: ";
        for (qint64 digits = 1;; ++digits) {
            const qint64 body = total - head.size() - lengthField.size() - digits - 4;
            if (QByteArray::number(body).size() == digits)
                return head + lengthField + QByteArray::number(body) + "\r\n\r\n" + QByteArray(body, ' ');
        }
    };
    struct Case {
        const char* what;
        qint64 total;
        bool chunked;
        int status;
    };
    const Case cases[] = {
        {"a request of 300 KiB", 300 * 1024, false, 200},
        {"a request of just the most a request may hold", GuardedTcpServer::maxRequestBytes, false, 200},
        {"a request of one byte more", GuardedTcpServer::maxRequestBytes + 1, false, 413},
        {"chunks of 900 KiB", 900 * 1024, true, 200},
        {"chunks of over the limit", 2 * GuardedTcpServer::maxRequestBytes, true, 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RawResponse answer = rawExchange(port_, request(c.total, c.chunked), 64, 10000);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.closed, c.status == 413) << "a request too large ends its connection, others keep theirs";
    }
}

TEST_F(HttpServerTest, OutlastsSlowSloppyAndHostileClients) {
    // Half-sent heads, a client that never reads its stream, garbage, a head without end.
    std::vector<std::unique_ptr<QTcpSocket>> halfHeads;
    for (int i = 0; i < 50; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), port_);
        ASSERT_TRUE(socket->waitForConnected(5000));
        socket->write("GET / HTTP/1.1\r\nHo");
        socket->waitForBytesWritten(5000);
        halfHeads.push_back(std::move(socket));
    }
    QTcpSocket neverReads;
    neverReads.setReadBufferSize(4096);
    neverReads.connectToHost(QStringLiteral("127.0.0.1"), port_);
    ASSERT_TRUE(neverReads.waitForConnected(5000));
    neverReads.write("GET /live HTTP/1.1\r\n" + host() + "\r\n");
    neverReads.waitForBytesWritten(5000);

    QTcpSocket garbage;
    QByteArray noise;
    for (int i = 0; i < 4096; ++i) noise += char((i * 7919) % 251);
    const QByteArray garbageAnswer = exchange(garbage, noise);
    EXPECT_FALSE(garbageAnswer.contains("200 OK"));
    EXPECT_NE(garbage.state(), QAbstractSocket::ConnectedState);

    // A head without end is read no further than a request may hold: it is refused, and its
    // connection ends.
    QTcpSocket endlessHead;
    endlessHead.connectToHost(QStringLiteral("127.0.0.1"), port_);
    ASSERT_TRUE(endlessHead.waitForConnected(5000));
    endlessHead.write("GET / HTTP/1.1\r\nX: " + QByteArray(4 * GuardedTcpServer::maxRequestBytes, 'a'));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rawGet(port_, "/meanwhile").body, "GET /meanwhile ");
    QByteArray refusal;
    while (endlessHead.waitForReadyRead(5000)) refusal += endlessHead.readAll();
    EXPECT_TRUE(refusal.startsWith("HTTP/1.1 413 ")) << refusal.left(100).toStdString();
    EXPECT_NE(endlessHead.state(), QAbstractSocket::ConnectedState);

    // The half-sent heads are dropped once they have kept the server waiting too long.
    const auto dropped = [](QTcpSocket& socket) {
        return socket.state() != QAbstractSocket::ConnectedState ||
               (!socket.waitForReadyRead(GuardedTcpServer::idleTimeoutMs + 5000) &&
                socket.state() != QAbstractSocket::ConnectedState);
    };
    for (auto& socket : halfHeads) EXPECT_TRUE(dropped(*socket));
    EXPECT_EQ(neverReads.state(), QAbstractSocket::ConnectedState) << "a live stream is not idle";
}

}  // namespace

}  // namespace lumeq::service
