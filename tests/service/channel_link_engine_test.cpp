// A channel link followed by the real engine: /ch/<id>/<name> sends it on to a loopback HLS
// stream, directly or through the relay, and the player's title line shows the name in the
// link, not the stream's own "index".
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "channel_link.h"
#include "http_server.h"
#include "media_engine.h"
#include "playback/media_name.h"
#include "site.h"
#include "stream_relay.h"
#include "user_channels.h"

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

// The stream's server and the service, on ports of their own. The stream's server gives the
// files of the HLS folder under /open/ to anyone and under /guarded/ only with the headers.
class Servers {
public:
    explicit Servers(const QString& hlsFolder)
        : streams_(QStringLiteral("streams"), [hlsFolder](const HttpRequest& request) {
              const bool needsHeaders = request.path.startsWith(QLatin1String("/guarded/"));
              if (needsHeaders && (request.header("user-agent") != userAgent.toUtf8() ||
                              request.header("referer") != referrer.toUtf8()))
                  return httpResponse(403, "text/plain", "no\n");
              QFile file(hlsFolder + QLatin1Char('/') + request.path.section(QLatin1Char('/'), -1));
              if (!file.open(QIODevice::ReadOnly)) return httpResponse(404, "text/plain", "none\n");
              return httpResponse(200, file.fileName().endsWith(QLatin1String(".m3u8")) ? "application/vnd.apple.mpegurl" : "video/mp2t",
                                  file.readAll());
          }) {
        QString error;
        streams_.listenOnLoopback(0, &error);
        const QString streams = QStringLiteral("http://127.0.0.1:%1").arg(streams_.serverPorts().value(0));
        open = entryFor(QStringLiteral("Haber Kanalı"), streams + QStringLiteral("/open/index.m3u8"), false);
        guarded = entryFor(QStringLiteral("Spor Kanalı"), streams + QStringLiteral("/guarded/index.m3u8"), true);
        channels_ = std::make_unique<UserChannels>(std::vector<PlaylistEntry>{open, guarded});
        relay_ = std::make_unique<StreamRelay>(*channels_);
        site_ = std::make_unique<Site>(Site::Ports{0, 0, 0}, hlsFolder, [](const Channel&) { return nullptr; },
                                       *channels_, *relay_);
        service_ = std::make_unique<HttpServer>(QStringLiteral("pages"),
                                                [this](const HttpRequest& request) { return site_->answerService(request); });
        service_->listenOnLoopback(0, &error);
    }

    QString link(const PlaylistEntry& entry) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(service_->serverPorts().value(0)) + channelPath(entry);
    }

    PlaylistEntry open;
    PlaylistEntry guarded;

private:
    HttpServer streams_;
    std::unique_ptr<UserChannels> channels_;
    std::unique_ptr<StreamRelay> relay_;
    std::unique_ptr<Site> site_;
    std::unique_ptr<HttpServer> service_;
};

class ChannelLinkInEngine : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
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
        ASSERT_EQ(exit, 0);
        thread_.start();
        inThread_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &inThread_, [this] { servers_ = new Servers(folder_.path()); }, Qt::BlockingQueuedConnection);
    }
    void TearDown() override {
        if (thread_.isRunning()) {
            QMetaObject::invokeMethod(&inThread_, [this] { delete servers_; }, Qt::BlockingQueuedConnection);
            thread_.quit();
            thread_.wait();
        }
    }

    QTemporaryDir folder_;
    // The servers run in a thread of their own, since the engine's test waits without an event loop.
    QThread thread_;
    QObject inThread_;
    Servers* servers_ = nullptr;
};

TEST_F(ChannelLinkInEngine, PlaysUnderTheNameInTheLinkDirectlyAndThroughTheRelay) {
    for (const PlaylistEntry& entry : {servers_->open, servers_->guarded}) {
        const QString link = servers_->link(entry);
        SCOPED_TRACE(link.toStdString());
        const EngineView view = playInEngine(link, {});
        EXPECT_GE(view.played, 1.0);
        EXPECT_EQ(QString::fromStdString(mediaName(view.tags, link.toStdString())), entry.name);
    }
}

}  // namespace

}  // namespace lumeq::service
