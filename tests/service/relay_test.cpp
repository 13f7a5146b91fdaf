// The relay against a loopback server that answers only with the right User-Agent and Referer:
// a playlist, its variant, key, map and segments all come through; what no playlist named is
// refused; a client that does not read holds the download back.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "net/checked_network.h"
#include "net/http_server.h"
#include "playlists/channel_link.h"
#include "relay/stream_relay.h"
#include "user_channels_of.h"

namespace lumeq::service {

namespace {

// The only header values PickyServer accepts, matched exactly; entries built with headers carry
// these.
const QByteArray userAgent = "LumeqTest/1.0";
const QByteArray referrer = "http://portal.example/watch";

// Answers GETs from a fixed table, or with an endless stream at /endless; 403 to requests
// without the expected headers.
class PickyServer : public QObject {
public:
    PickyServer() {
        // Port 0 takes any free loopback port; port() reports the one chosen.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Each socket deletes itself on disconnect, so no pointer to it is kept beyond
                // that.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // A head may come in several pieces; read() gathers them per socket.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    quint16 port() const { return server_.serverPort(); }
    QString address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
    }
    qint64 endlessSent() const { return endlessSent_; }

private:
    void read(QTcpSocket* socket) {
        // The buffer is keyed by socket pointer and grows until the blank line arrives.
        QByteArray& head = heads_[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n")) return;
        // The path is the second space-separated word of the request line.
        const QByteArray path = head.split(' ').value(1);
        // The header names are compared case-sensitively, with exactly one space, so the relay
        // must send "User-Agent" and "Referer" in this exact form.
        const bool allowed = head.contains("\r\nUser-Agent: " + userAgent + "\r\n") &&
                             head.contains("\r\nReferer: " + referrer + "\r\n");
        // Dropped once used; every answer closes its connection, so each connection carries one
        // request.
        heads_.remove(socket);
        if (!allowed) {
            socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        } else if (path == "/endless") {
            // No Content-Length is sent, so the body only ends when the connection closes.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp2t\r\nConnection: close\r\n\r\n");
            // As fast as the relay takes it: more whenever a piece has left.
            const auto refill = [this, socket] {
                // Keeps about 256 KiB queued, in writes of 100 MPEG-TS packets of 188 bytes.
                // endlessSent_ counts what was queued, which stays bounded only if the relay stops
                // reading.
                while (socket->bytesToWrite() < 256 * 1024) {
                    socket->write(QByteArray(188 * 100, 'G'));
                    endlessSent_ += 188 * 100;
                }
            };
            // bytesWritten fires as queued data leaves, so refills follow the relay's reading
            // speed.
            connect(socket, &QTcpSocket::bytesWritten, socket, refill);
            refill();
        } else {
            // An unknown path gives a default pair whose null body selects 404, with an empty
            // Content-Type.
            const auto [type, body] = files().value(path);
            socket->write(QByteArray(body.isNull() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n") + "Content-Type: " +
                          type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        }
    }

    // Rebuilt on each call because the variant playlist embeds this server's own address and port.
    QMap<QByteArray, std::pair<QByteArray, QByteArray>> files() const {
        const QByteArray m3u8 = "application/vnd.apple.mpegurl";
        // The variant names four addresses: a relative key, a map by absolute path, a relative
        // segment, and a full URL into another folder. It is served as an opaque type, so the
        // relay must recognise it by content.
        return {
            {"/master.m3u8", {m3u8, "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=100000\nlow/index.m3u8\n"}},
            {"/low/index.m3u8",
             {"application/octet-stream",  // known by its first line
              "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\"\n"
              "#EXT-X-MAP:URI=\"/init.mp4\"\n#EXTINF:1,\nseg1.ts\n#EXTINF:1,\n" +
                  address(QStringLiteral("/elsewhere/seg2.ts")).toUtf8() + "\n"}},
            {"/low/seg1.ts", {"video/mp2t", "SEGMENT ONE"}},
            {"/elsewhere/seg2.ts", {"video/mp2t", "SEGMENT TWO"}},
            {"/low/key.bin", {"application/octet-stream", "0123456789abcdef"}},
            {"/init.mp4", {"video/mp4", "INIT"}},
        };
    }

    QTcpServer server_;
    QMap<QTcpSocket*, QByteArray> heads_;
    // Counts bytes queued on /endless connections.
    qint64 endlessSent_ = 0;
};

struct Fetched {
    // Stays 0 when no reply status arrived, such as after the 20-second timeout.
    int status = 0;
    QByteArray body;
};

// Without headers, the entry's userAgent and referrer stay empty before completeEntry runs;
// guarded and bare entries share one upstream address.
PlaylistEntry entryFor(const QString& name, const QString& address, bool withHeaders) {
    PlaylistEntry entry;
    entry.name = name;
    entry.address = address;
    if (withHeaders) {
        entry.userAgent = QString::fromLatin1(userAgent);
        entry.referrer = QString::fromLatin1(referrer);
    }
    completeEntry(entry);
    return entry;
}

class RelayTest : public testing::Test {
protected:
    void SetUp() override {
        QString error;
        // Port 0 asks for any free port; service() reads the first port that was bound.
        ASSERT_TRUE(server_.listenOnLoopback(0, &error)) << error.toStdString();
    }

    QString service(const QString& path) {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPorts().value(0)).arg(path);
    }

    // Runs a nested event loop until the reply finishes or 20 s pass. The upstream server, the
    // relay and the HTTP server all work on this thread, so they progress only while it spins.
    Fetched fetch(const QString& address) {
        QNetworkReply* reply = client_.get(QNetworkRequest(QUrl(address)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        Fetched fetched{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return fetched;
    }

    // The addresses a playlist names: its lines that are not tags, and URI="..." attributes.
    static QStringList namedAddresses(const QByteArray& playlist) {
        QStringList named;
        static const QRegularExpression uri(QStringLiteral(R"re(URI="([^"]*)")re"));
        for (const QByteArray& line : playlist.split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (text.isEmpty()) continue;
            if (!text.startsWith(QLatin1Char('#'))) named << text;
            // Non-tag lines count whole, and a tag line may add several URI attributes, in order.
            for (auto it = uri.globalMatch(text); it.hasNext();) named << it.next().captured(1);
        }
        return named;
    }

    // Members are built in declaration order: upstream_ before the entries that use its address,
    // channels_ and network_ before relay_, and relay_ before the server whose handler captures
    // it.
    PickyServer upstream_;
    const PlaylistEntry guarded_ =
        entryFor(QStringLiteral("Korumalı Kanal"), upstream_.address(QStringLiteral("/master.m3u8")), true);
    const PlaylistEntry bare_ =
        entryFor(QStringLiteral("Başlıksız Kanal"), upstream_.address(QStringLiteral("/master.m3u8")), false);
    const PlaylistEntry endless_ =
        entryFor(QStringLiteral("Sonsuz Kanal"), upstream_.address(QStringLiteral("/endless")), true);
    UserChannels channels_ = userChannelsOf({guarded_, bare_, endless_});
    CheckedNetwork network_;
    StreamRelay relay_{channels_, network_};
    HttpServer server_{QStringLiteral("pages"), [this](const HttpRequest& request) { return relay_.answer(request); }};
    QNetworkAccessManager client_;
};

TEST_F(RelayTest, PassesOnAPlaylistItsVariantKeyMapAndSegmentsWithTheEntrysHeaders) {
    const Fetched master = fetch(service(StreamRelay::channelPath(channelId(guarded_))));
    ASSERT_EQ(master.status, 200) << master.body.toStdString();
    const QStringList variants = namedAddresses(master.body);
    // The master names exactly one variant, which must be rewritten into a path under /relay/.
    ASSERT_EQ(variants.size(), 1);
    ASSERT_TRUE(variants[0].startsWith(QStringLiteral("/relay/"))) << variants[0].toStdString();

    const Fetched variant = fetch(service(variants[0]));
    ASSERT_EQ(variant.status, 200);
    const QStringList named = namedAddresses(variant.body);
    // Four addresses, in playlist order: key, map, first segment and then the second; the expected
    // bodies follow that order.
    ASSERT_EQ(named.size(), 4) << variant.body.toStdString();
    QList<QByteArray> bodies;
    for (const QString& address : named) {
        EXPECT_TRUE(address.startsWith(QStringLiteral("/relay/"))) << address.toStdString();
        const Fetched piece = fetch(service(address));
        EXPECT_EQ(piece.status, 200) << address.toStdString();
        bodies << piece.body;
    }
    EXPECT_EQ(bodies, (QList<QByteArray>{"0123456789abcdef", "INIT", "SEGMENT ONE", "SEGMENT TWO"}));
}

TEST_F(RelayTest, AnEntryThatWantsNoHeadersIsNotRelayed) {
    const QString id = channelId(bare_);
    // The channel has the same upstream as the guarded entry, yet it gives 404 both for its
    // channel path and for a derived path built for it.
    EXPECT_EQ(fetch(service(StreamRelay::channelPath(id))).status, 404);
    EXPECT_EQ(fetch(service(relay_.derivedPath(id, QUrl(upstream_.address(QStringLiteral("/low/seg1.ts")))))).status, 404);
}

TEST_F(RelayTest, RefusesAddressesNoPlaylistNamed) {
    const QString id = channelId(guarded_);
    const QUrl segment(upstream_.address(QStringLiteral("/low/seg1.ts")));
    // A segment path derived for the guarded channel, first shown to be served.
    const QString good = relay_.derivedPath(id, segment);
    ASSERT_EQ(fetch(service(good)).status, 200);

    // "/relay/<id>/<signature>/<name>?u=<address>"
    const QStringList parts = good.split(QLatin1Char('/'));
    // Splitting on '/' gives an empty first part, so index 3 holds the signature and index 4 holds
    // the name and its query.
    const QString otherSignature = relay_.derivedPath(channelId(bare_), segment).split(QLatin1Char('/')).value(3);
    const auto withSignature = [&](const QString& signature) {
        // Keeps the channel and the name with its query, swapping in only the signature.
        return QStringList{parts[0], parts[1], parts[2], signature, parts[4]}.join(QLatin1Char('/'));
    };
    struct Case {
        const char* what;
        QString path;
        int status;
    };
    // Unknown channels and paths of the wrong shape give 404; a wrong signature, a query naming
    // another address, or a missing query give 403. The signature is therefore bound to both the
    // channel and the address.
    const Case cases[] = {
        {"an unknown channel", QStringLiteral("/relay/0000000000000000"), 404},
        {"a made-up signature", withSignature(QString(32, QLatin1Char('0'))), 403},
        {"another channel's signature", withSignature(otherSignature), 403},
        {"another address under a good signature",
         good.left(good.indexOf(QLatin1Char('?'))) + QStringLiteral("?u=") +
             QString::fromLatin1(QUrl::toPercentEncoding(upstream_.address(QStringLiteral("/low/key.bin")))),
         403},
        {"no address", good.left(good.indexOf(QLatin1Char('?'))), 403},
        {"a path of another shape", QStringLiteral("/relay/") + id + QStringLiteral("/x"), 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fetch(service(c.path)).status, c.status) << c.path.toStdString();
    }
}

TEST_F(RelayTest, AClientThatDoesNotReadHoldsTheDownloadBack) {
    QTcpSocket idle;
    // The small read buffer stops Qt from draining the kernel's queue, so unread data backs up to
    // the relay and then upstream.
    idle.setReadBufferSize(4096);  // and never reads it
    idle.connectToHost(QStringLiteral("127.0.0.1"), server_.serverPorts().value(0));
    ASSERT_TRUE(idle.waitForConnected(5000));
    // Sent by hand, since a QNetworkAccessManager reply would read the stream.
    idle.write("GET " + StreamRelay::channelPath(channelId(endless_)).toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1:"
               + QByteArray::number(server_.serverPorts().value(0)) + "\r\n\r\n");
    // Enough time to move gigabytes over loopback if nothing held it back.
    QTest::qWait(3000);
    // Some bytes flowed, so the stream started; the upper bound shows the flow stopped well before
    // 3 s of loopback speed.
    EXPECT_GT(upstream_.endlessSent(), 0);
    EXPECT_LT(upstream_.endlessSent(), 64 * 1024 * 1024);
}

}  // namespace

}  // namespace lumeq::service
