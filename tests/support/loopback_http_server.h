#pragma once
// A small HTTP/1.1 file server on 127.0.0.1 for tests: it serves one folder on
// an ephemeral port from a thread of its own (so a busy UI thread never stalls
// a client), one request per connection, with the content type of each file.
// A hook can answer any request instead, for fault injection.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace lumeq::test {

struct HttpReply {
    // A server at fault answers nothing: it keeps the connection open and
    // silent, or closes it at once.
    enum class Fault { None, Silence, HangUp };

    int status = 200;
    QByteArray contentType = "text/plain";  // none is sent when empty
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;  // sent besides the usual ones
    Fault fault = Fault::None;
};

class LoopbackHttpServer {
public:
    // On the given port, or one the system chooses (0); port() is 0 when the
    // port could not be had.
    explicit LoopbackHttpServer(const QString& root, quint16 port = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>/" followed by path (given as it goes on the wire).
    std::string url(const QString& path) const;

    // Consulted first for every request, on the server's thread, with the
    // decoded path ("/kanal1/index.m3u8"); a reply it gives is sent instead of
    // the file. nullopt lets the folder answer.
    using Hook = std::function<std::optional<HttpReply>(const QString& path)>;
    void setHook(Hook hook);

    // The decoded paths asked for so far, in order.
    QStringList requests() const;
    // The Host header of each of them.
    QList<QByteArray> hosts() const;

    // The content type the server gives a file name.
    static QByteArray contentTypeOf(const QString& fileName);

private:
    struct State;
    std::unique_ptr<State> state_;
    quint16 port_ = 0;
};

}  // namespace lumeq::test
