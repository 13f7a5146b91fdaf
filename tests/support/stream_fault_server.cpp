/*
 * Serves deliberate HTTP faults on the loopback interface from a thread of its own. The
 * constructor starts that thread and blocks until a QTcpServer exists there. accept reads each
 * connection's head, records its decoded path under the mutex and hands it to serve, which picks a
 * behaviour from the path's first segment. Calls that touch sockets run on the server thread
 * through blocking queued invocations.
 */
#include "support/stream_fault_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "support/loopback_http_server.h"

namespace lumeq::test {

// Shared by the test's thread and the server's thread; its heap address stays fixed, which the
// lambdas capturing a raw pointer or reference to it need.
struct StreamFaultServer::State {
    QString root;
    QThread thread;
    QObject* home = nullptr;       // lives in the server's thread and owns its objects
    QTcpServer* server = nullptr;  // used on the server's thread only
    quint16 port = 0;
    std::atomic<bool> segmentsMissing = false;
    mutable QMutex mutex;
    QStringList requests;
};

namespace {

// Only the reason phrase; a status not listed still goes out with its own number.
QByteArray reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// The head of a reply; without a length the body runs until the connection ends.
void sendHead(QTcpSocket* socket, int status, const QByteArray& type, std::optional<qint64> length) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) +
                      "\r\nContent-Type: " + type + "\r\nConnection: close\r\n";
    if (length) head += "Content-Length: " + QByteArray::number(*length) + "\r\n";
    socket->write(head + "\r\n");
}

void answer(QTcpSocket* socket, int status) {
    // A zero Content-Length, so the client gets the status with an empty body.
    sendHead(socket, status, "text/plain", 0);
    socket->disconnectFromHost();
}

// Writes what `next` gives every `interval`, and closes once it says the end
// (nullopt). Nothing more is queued while the client has not taken what was sent.
using Next = std::function<std::optional<QByteArray>()>;

void trickle(QTcpSocket* socket, std::chrono::milliseconds interval, Next next) {
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, next = std::move(next)] {
        // Above 256 KiB unsent, this tick skips next() entirely, so the generator does not advance
        // and the queue stops growing.
        if (socket->bytesToWrite() > 256 * 1024) return;
        const std::optional<QByteArray> bytes = next();
        if (!bytes) return socket->disconnectFromHost();
        socket->write(*bytes);
    });
    timer->start(interval);
}

QByteArray readFile(const QString& root, const QString& path) {
    // A path with a ".." segment reads as empty, which every caller answers with 404.
    if (path.split('/').contains("..")) return {};
    QFile file(root + '/' + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file sent as a live stream: two seconds of it at once, then the rest as
// its time comes.
void sendLive(QTcpSocket* socket, const QByteArray& clip, int seconds) {
    sendHead(socket, 200, "video/mp2t", std::nullopt);
    // Marks the socket so dropLiveConnections can pick it out among the server's children.
    socket->setProperty("live", true);
    const double bytesPerSecond = double(clip.size()) / seconds;
    auto sent = std::make_shared<qsizetype>(0);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    Next next = [clip, bytesPerSecond, sent, clock]() -> std::optional<QByteArray> {
        if (*sent == clip.size()) return std::nullopt;
        // For a 1,000,000-byte clip of 10 seconds (100,000 bytes a second), the first call gives
        // 200,000 bytes; at 1.5 s, due is 350,000, so bytes 200,000 to 349,999 go out. until is
        // capped at the clip size, so the last part is the remainder and the call after it returns
        // nullopt.
        const double due = bytesPerSecond * (2 + clock->elapsed() / 1000.0);
        const qsizetype until = std::min<qsizetype>(clip.size(), static_cast<qsizetype>(due));
        const QByteArray part = clip.mid(*sent, until - *sent);
        *sent = until;
        return part;
    };
    // The first two seconds go out at once, before the first tick 100 ms later; serve has checked
    // that the clip is not empty, so this first call yields bytes.
    socket->write(*next());
    trickle(socket, std::chrono::milliseconds(100), next);
}

void serve(StreamFaultServer::State& state, QTcpSocket* socket, const QString& path) {
    const QString kind = path.section('/', 1, 1);
    const QString rest = path.section('/', 2);
    // The number after "status/" becomes the status; a non-numeric one gives 0.
    if (kind == "status") return answer(socket, rest.section('/', 0, 0).toInt());
    if (kind == "stall") return sendHead(socket, 200, "video/mp2t", std::nullopt);
    if (kind == "noise") {
        sendHead(socket, 200, "video/mp2t", std::nullopt);
        return trickle(socket, std::chrono::milliseconds(100), []() -> std::optional<QByteArray> {
            QByteArray noise(25600, Qt::Uninitialized);
            // 25,600 bytes are 6,400 32-bit words, so each 100 ms tick sends 6,400 random words.
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
            return noise;
        });
    }
    if (kind == "drip") {
        const QByteArray bytes = readFile(state.root, rest);
        if (bytes.isEmpty()) return answer(socket, 404);
        sendHead(socket, 200, LoopbackHttpServer::contentTypeOf(rest), bytes.size());
        auto sent = std::make_shared<qsizetype>(0);
        return trickle(socket, std::chrono::seconds(1), [bytes, sent]() -> std::optional<QByteArray> {
            if (*sent == bytes.size()) return std::nullopt;
            // One byte per one-second tick, after a head that gives the full length.
            return bytes.mid((*sent)++, 1);
        });
    }
    if (kind == "live") {
        const QByteArray clip = readFile(state.root, rest.section('/', 1));
        // From "10/dir/a.ts", the seconds are "10" and the file is "dir/a.ts".
        const int seconds = rest.section('/', 0, 0).toInt();
        if (clip.isEmpty() || seconds <= 0) return answer(socket, 404);
        return sendLive(socket, clip, seconds);
    }
    // The flag is read on each request, so a test can flip it between segment fetches; playlists,
    // not ending in ".ts", are still served.
    if (kind == "hls" && rest.endsWith(".ts") && state.segmentsMissing) return answer(socket, 404);
    if (kind != "hls" && kind != "file") return answer(socket, 404);
    const QByteArray body = readFile(state.root, rest);
    if (body.isEmpty()) return answer(socket, 404);
    sendHead(socket, 200, LoopbackHttpServer::contentTypeOf(rest), body.size());
    socket->write(body);
    socket->disconnectFromHost();
}

void accept(StreamFaultServer::State& state, QTcpSocket* socket) {
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [&state, socket] {
        if (socket->property("answered").toBool()) {
            socket->readAll();  // nothing more is asked on this connection
            return;
        }
        // peek leaves the bytes buffered, so the next readyRead sees the whole head again and
        // readLine below still gets the request line.
        if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n")) return;  // the whole head first
        socket->setProperty("answered", true);
        const QList<QByteArray> line = socket->readLine().trimmed().split(' ');
        // The query is cut off and the target percent-decoded, so "/file/a%20b.ts?x" is recorded
        // and served as "/file/a b.ts".
        const QString path = line.size() < 2 ? QString() : QUrl::fromPercentEncoding(line[1].split('?').first());
        {
            QMutexLocker lock(&state.mutex);
            state.requests << path;
        }
        serve(state, socket, path);
    });
}

// The probe's port is released when probe goes out of scope, so a connection to it is refused
// while nothing else takes it.
quint16 portNobodyListensOn() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace

StreamFaultServer::StreamFaultServer(const QString& root) : state_(std::make_unique<State>()) {
    state_->root = QDir(root).absolutePath();
    state_->thread.start();
    state_->home = new QObject;
    state_->home->moveToThread(&state_->thread);
    State* state = state_.get();
    // Blocks until the server thread has made the server and read its port, so port_ is valid when
    // the constructor returns. accept, serve and every timer then run on that thread.
    QMetaObject::invokeMethod(
        state->home,
        [state] {
            state->server = new QTcpServer(state->home);
            state->server->listen(QHostAddress::LocalHost, 0);
            state->port = state->server->serverPort();
            QObject::connect(state->server, &QTcpServer::newConnection, state->server, [state] {
                while (QTcpSocket* socket = state->server->nextPendingConnection()) accept(*state, socket);
            });
        },
        Qt::BlockingQueuedConnection);
    port_ = state_->port;
    refusingPort_ = portNobodyListensOn();
}

StreamFaultServer::~StreamFaultServer() {
    QObject* home = state_->home;
    // Deleting home on its own thread also deletes the server and its sockets and timers, its
    // descendants, before the thread is stopped.
    QMetaObject::invokeMethod(home, [home] { delete home; }, Qt::BlockingQueuedConnection);
    state_->thread.quit();
    state_->thread.wait();
}

std::string StreamFaultServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(port_).toStdString() +
           QUrl::toPercentEncoding(path, "/").toStdString();
}

std::string StreamFaultServer::refusedUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/kanal.ts").arg(refusingPort_).toStdString();
}

std::string StreamFaultServer::statusUrl(int status) const {
    return url(QStringLiteral("status/%1/kanal.ts").arg(status));
}

std::string StreamFaultServer::stallingUrl() const { return url("stall/kanal.ts"); }

std::string StreamFaultServer::drippingUrl(const QString& file) const { return url("drip/" + file); }

std::string StreamFaultServer::noiseUrl() const { return url("noise/kanal.ts"); }

std::string StreamFaultServer::liveUrl(const QString& file, std::chrono::seconds length) const {
    return url(QStringLiteral("live/%1/%2").arg(length.count()).arg(file));
}

std::string StreamFaultServer::hlsUrl(const QString& playlist) const { return url("hls/" + playlist); }

std::string StreamFaultServer::fileUrl(const QString& file) const { return url("file/" + file); }

void StreamFaultServer::dropLiveConnections() {
    State* state = state_.get();
    QMetaObject::invokeMethod(
        state->home,
        [state] {
            for (QTcpSocket* socket : state->server->findChildren<QTcpSocket*>())
                if (socket->property("live").toBool()) socket->abort();
        },
        Qt::BlockingQueuedConnection);
}

void StreamFaultServer::setDown(bool down) {
    State* state = state_.get();
    QMetaObject::invokeMethod(
        state->home,
        [state, down] {
            if (!down) {
                // Listens again on the port saved by the constructor, so URLs built earlier still
                // reach it.
                state->server->listen(QHostAddress::LocalHost, state->port);
                return;
            }
            state->server->close();
            for (QTcpSocket* socket : state->server->findChildren<QTcpSocket*>()) socket->abort();
        },
        Qt::BlockingQueuedConnection);
}

void StreamFaultServer::setSegmentsMissing(bool missing) { state_->segmentsMissing = missing; }

int StreamFaultServer::requestsFor(const QString& pathPrefix) const {
    QMutexLocker lock(&state_->mutex);
    int n = 0;
    // Matches by prefix on the decoded path, so "/hls" counts a playlist and its segments alike.
    for (const QString& path : state_->requests) n += path.startsWith(pathPrefix);
    return n;
}

}  // namespace lumeq::test
