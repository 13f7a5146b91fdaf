/*
 * Records a six-second HLS stream with ffmpeg into a temporary folder and serves it over loopback
 * HTTP. The service's Site answers on a second loopback server, so tests can reach two user
 * channels through the service. LoopbackServers owns both HTTP servers and every object the Site
 * refers to. LoopbackChannels builds and deletes it inside its own QThread through blocking queued
 * calls, so the servers answer on that thread while the test thread blocks. If the folder or the
 * recording fails, servers_ stays null and ready() is false.
 */
#include "loopback_channels.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

#include "guide/guide_book.h"
#include "net/checked_network.h"
#include "net/http_server.h"
#include "playlists/channel_link.h"
#include "playlists/favourites.h"
#include "relay/stream_relay.h"
#include "site/site.h"
#include "user_channels_of.h"

namespace lumeq::service {

namespace {

const QString userAgent = QStringLiteral("LumeqTest/1.0");
const QString referrer = QStringLiteral("http://portal.example/watch");

PlaylistEntry entryFor(const QString& name, const QString& address, bool withHeaders) {
    PlaylistEntry entry;
    entry.name = name;
    entry.address = address;
    if (withHeaders) {
        entry.userAgent = userAgent;
        entry.referrer = referrer;
    }
    completeEntry(entry);
    return entry;
}

}  // namespace

// The stream's server and the service, on ports of their own. The stream's server gives the
// files of the HLS folder under /open/ to anyone and under /guarded/ only with the headers.
class LoopbackServers {
public:
    // The handler serves any path by its last segment from the HLS folder. The /guarded/ prefix
    // only adds the header check, and a mismatch answers 403.
    explicit LoopbackServers(const QString& hlsFolder)
        : streams_(QStringLiteral("streams"), [hlsFolder](const HttpRequest& request) {
              const bool needsHeaders = request.path.startsWith(QLatin1String("/guarded/"));
              if (needsHeaders && (request.header("user-agent") != userAgent.toUtf8() ||
                              request.header("referer") != referrer.toUtf8()))
                  return httpResponse(403, "text/plain", "no\n");
              // section(-1) keeps the name after the last slash, so /open/index.m3u8 and
              // /guarded/index.m3u8 both read index.m3u8 from the folder.
              QFile file(hlsFolder + QLatin1Char('/') + request.path.section(QLatin1Char('/'), -1));
              if (!file.open(QIODevice::ReadOnly)) return httpResponse(404, "text/plain", "none\n");
              return httpResponse(200, file.fileName().endsWith(QLatin1String(".m3u8")) ? "application/vnd.apple.mpegurl" : "video/mp2t",
                                  file.readAll());
          }) {
        QString error;
        // Port 0 lets the system pick a port, which is read back just below to build the channel
        // addresses.
        streams_.listenOnLoopback(0, &error);
        const QString streams = QStringLiteral("http://127.0.0.1:%1").arg(streams_.serverPorts().value(0));
        open = entryFor(QStringLiteral("Haber Kanalı"), streams + QStringLiteral("/open/index.m3u8"), false);
        guarded = entryFor(QStringLiteral("Spor Kanalı"), streams + QStringLiteral("/guarded/index.m3u8"), true);
        // Order matters: the relay and Site take references to objects made earlier, so channels_
        // must exist before relay_, and all of them before site_.
        channels_ = std::make_unique<UserChannels>(userChannelsOf({open, guarded}));
        relay_ = std::make_unique<StreamRelay>(*channels_, network_);
        favourites_ = std::make_unique<Favourites>(hlsFolder + QStringLiteral("/favourites.json"));
        // The built-in channel provider returns nullptr, and the two other callbacks return an
        // empty string and false.
        site_ = std::make_unique<Site>(Site::Ports{0, 0, 0}, []() -> const BuiltinChannels* { return nullptr; }, *channels_,
                                       UserListParts{guide_, *favourites_, [](const QString&) { return QString(); },
                                                     [] { return false; }},
                                       *relay_);
        // The handler captures this and reaches site_, which already exists by now.
        service_ = std::make_unique<HttpServer>(QStringLiteral("pages"),
                                                [this](const HttpRequest& request) { return site_->answerService(request); });
        service_->listenOnLoopback(0, &error);
    }

    QString root() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(service_->serverPorts().value(0));
    }

    PlaylistEntry open;
    PlaylistEntry guarded;

private:
    // Members are destroyed in reverse order of declaration, so service_ and site_ go before the
    // favourites, guide, relay, network and channels they refer to.
    HttpServer streams_;
    std::unique_ptr<UserChannels> channels_;
    CheckedNetwork network_;
    std::unique_ptr<StreamRelay> relay_;
    GuideBook guide_;
    std::unique_ptr<Favourites> favourites_;
    std::unique_ptr<Site> site_;
    std::unique_ptr<HttpServer> service_;
};

LoopbackChannels::LoopbackChannels() {
    // An invalid temporary folder leaves servers_ null, so ready() is false.
    if (!folder_.isValid()) return;
    // A short recorded HLS stream, with no title of its own.
    const int exit = QProcess::execute(
        QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc=size=160x90:rate=25"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=440"), QStringLiteral("-t"), QStringLiteral("6"), QStringLiteral("-c:v"),
         QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-c:a"),
         QStringLiteral("aac"), QStringLiteral("-f"), QStringLiteral("hls"), QStringLiteral("-hls_time"), QStringLiteral("1"),
         QStringLiteral("-hls_list_size"), QStringLiteral("0"), QStringLiteral("-hls_playlist_type"), QStringLiteral("vod"),
         folder_.filePath(QStringLiteral("index.m3u8"))});
    // Any nonzero result, including ffmpeg failing to start, leaves servers_ null. The thread is
    // then never started, which is what the destructor checks.
    if (exit != 0) return;
    thread_.start();
    // inThread_ is moved to the worker thread, so calls queued to it run there, on that thread's
    // event loop.
    inThread_.moveToThread(&thread_);
    // BlockingQueuedConnection makes the constructor wait until the servers exist. Their sockets
    // belong to the worker thread because the servers are created there. Calling this from thread_
    // itself would deadlock.
    QMetaObject::invokeMethod(
        &inThread_, [this] { servers_ = new LoopbackServers(folder_.path()); }, Qt::BlockingQueuedConnection);
}

LoopbackChannels::~LoopbackChannels() {
    // A thread that never started means no servers were built.
    if (!thread_.isRunning()) return;
    // The servers are deleted on their own thread, before it quits, because the queued call needs
    // that event loop still running.
    QMetaObject::invokeMethod(&inThread_, [this] { delete servers_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

// Requires ready(); servers_ is dereferenced without a check.
const PlaylistEntry& LoopbackChannels::open() const {
    return servers_->open;
}

const PlaylistEntry& LoopbackChannels::guarded() const {
    return servers_->guarded;
}

QString LoopbackChannels::link(const PlaylistEntry& entry) const {
    return servers_->root() + channelPath(channelId(entry), entry);
}

QString LoopbackChannels::root() const {
    return servers_->root();
}

}  // namespace lumeq::service
