// The service's own start and end: clear failures instead of hanging, no helper left behind.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>

#include "media_engine.h"
#include "raw_http.h"
#include "running_service.h"
#include "support/own_processes.h"

namespace lumeq::service {

namespace {

using lumeq::test::descendantsOf;
using lumeq::test::isAlive;

// Polls until none of the processes is alive; true when that happened in time.
bool allEnd(const std::vector<pid_t>& pids, int timeoutMs) {
    // Checked again after each 100 ms sleep; an empty list counts as ended at once.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (std::none_of(pids.begin(), pids.end(), isAlive)) return true;
        QThread::msleep(100);
    }
    return false;
}

// A cache of loops of the test's own, empty at first, so that the service runs its loop
// encoder, the one helper it has, for a while.
QStringList freshCache(const QTemporaryDir& folder) {
    // The cache lives inside the temporary folder, so each test starts with none and it goes away
    // with the folder.
    return {QStringLiteral("--cache-dir"), folder.filePath(QStringLiteral("cache"))};
}

// The service while it encodes its first loop, with that encoder among its children.
std::vector<pid_t> encoderOf(RunningService& service) {
    // Empty when the service never logs that it is encoding within 20 s; otherwise the children
    // are polled every 20 ms for up to 10 s, since the encoder may appear a moment after the log
    // line.
    if (!service.waitForLog(QStringLiteral(": encoding"), 20000)) return {};
    const QDeadlineTimer deadline(10000);
    std::vector<pid_t> helpers = descendantsOf(service.pid());
    while (helpers.empty() && !deadline.hasExpired()) {
        QThread::msleep(20);
        helpers = descendantsOf(service.pid());
    }
    return helpers;
}

// The status of a channel's stream on the service, HLS on the pages' port, radio on its own.
int hlsStatus(RunningService& service) {
    return rawGet(service.ports().web, "/live/Lumeq%20Haber.m3u8").status;
}
int radioStatus(RunningService& service) {
    return rawGet(service.ports().icecast, "/Radyo%20Lumeq.mp3", {}, 1024).status;
}

TEST(ServiceLifecycle, APortInUseEndsTheServiceWithAMessageNamingIt) {
    // Each pass occupies one of the three ports (0 web, 1 maker, 2 icecast) with a listener of its
    // own before the service starts on that set.
    for (int taken = 0; taken < 3; ++taken) {
        const ServicePorts ports = freePorts();
        const quint16 takenPort = taken == 0 ? ports.web : taken == 1 ? ports.maker : ports.icecast;
        SCOPED_TRACE(takenPort);
        QTcpServer squatter;
        ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, takenPort));

        RunningService service({}, ports);
        // The service must end with code 1 and a message naming the port, not hang waiting.
        ASSERT_TRUE(service.process().waitForFinished(60000)) << "the service kept running";
        EXPECT_EQ(service.process().exitCode(), 1);
        const QString log = service.log();
        EXPECT_TRUE(log.contains(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(takenPort))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("in use"))) << log.toStdString();
    }
}

TEST(ServiceLifecycle, AMissingToolEndsTheServiceWithAMessageNamingIt) {
    // A PATH without ffmpeg, which encodes the loops.
    QTemporaryDir bin;
    // PATH points at an empty temporary folder, so no program on it can be found.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin.path());

    RunningService service({}, std::nullopt, environment);
    ASSERT_TRUE(service.process().waitForFinished(60000)) << "the service kept running";
    EXPECT_EQ(service.process().exitCode(), 1);
    EXPECT_TRUE(service.log().contains(QStringLiteral("ffmpeg was not found"))) << service.log().toStdString();
}

TEST(ServiceLifecycle, WithAPlaylistTheBuiltInChannelsAndTheirHelpersStayOff) {
    QTemporaryDir folder;
    QFile playlist(folder.filePath(QStringLiteral("liste.m3u")));
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n#EXTINF:-1,Kanal\nhttp://127.0.0.1:9/kanal.m3u8\n");
    playlist.close();
    // No ffmpeg on the PATH: not needed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), folder.path());

    // With no ffmpeg reachable the service must still run, which shows that the built-in channels
    // that need it never start.
    RunningService service({QStringLiteral("--playlist"), playlist.fileName()}, std::nullopt, environment);
    ASSERT_TRUE(service.waitForLog(QStringLiteral("playlist liste.m3u: 1 channels"), 20000)) << service.log().toStdString();
    // Gives a late exit or a late helper half a second to show before the checks.
    QThread::msleep(500);
    EXPECT_EQ(service.process().state(), QProcess::Running) << service.log().toStdString();
    EXPECT_TRUE(descendantsOf(service.pid()).empty());
    EXPECT_FALSE(service.log().contains(QStringLiteral("built-in channels on")));
    EXPECT_EQ(service.stopWith(SIGTERM), 0);
}

TEST(ServiceLifecycle, TheBuiltInChannelsStopWhenAPlaylistComesAndStartWhenItGoes) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pointing the configuration folder into the temporary home puts the playlists folder under a
    // path the test can write to and then remove from.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    RunningService service({}, std::nullopt, environment);
    ASSERT_TRUE(service.waitUntilOnAir()) << service.log().toStdString();
    EXPECT_EQ(hlsStatus(service), 200);
    EXPECT_EQ(radioStatus(service), 200);

    const QString playlist = home.filePath(QStringLiteral("config/lumeq-live-tv/playlists/liste.m3u"));
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#EXTM3U\n#EXTINF:-1,Kanal\nhttp://127.0.0.1:9/kanal.m3u8\n");
    file.close();
    // A playlist dropped into that folder switches the built-in channels off while the service
    // keeps running, so both streams answer 404.
    ASSERT_TRUE(service.waitForLog(QStringLiteral("built-in channels off"), 20000)) << service.log().toStdString();
    EXPECT_EQ(hlsStatus(service), 404);
    EXPECT_EQ(radioStatus(service), 404);

    QFile::remove(playlist);
    ASSERT_TRUE(service.waitForLog(QStringLiteral("built-in channels on\n"), 20000)) << service.log().toStdString();
    const QDeadlineTimer deadline(60000);
    // The first on-air line came at start; a second one marks the channels back on air after the
    // playlist went. Reading output while waiting lets the log grow.
    while (service.log().count(QStringLiteral("all channels on air")) < 2 && !deadline.hasExpired())
        service.process().waitForReadyRead(200);
    EXPECT_EQ(service.log().count(QStringLiteral("all channels on air")), 2) << service.log().toStdString();
    EXPECT_EQ(hlsStatus(service), 200);
    EXPECT_EQ(radioStatus(service), 200);
    EXPECT_EQ(service.stopWith(SIGTERM), 0);
}

TEST(ServiceLifecycle, AWrongCommandLineEndsWithCode2) {
    // A non-numeric port is a command-line error and gets exit code 2, unlike the code 1 of a
    // start failure.
    RunningService service({QStringLiteral("--port"), QStringLiteral("eighty")});
    ASSERT_TRUE(service.process().waitForFinished(60000));
    EXPECT_EQ(service.process().exitCode(), 2);
    EXPECT_TRUE(service.log().contains(QStringLiteral("--port wants a port number"))) << service.log().toStdString();
}

TEST(ServiceLifecycle, SigtermEndsEveryHelper) {
    QTemporaryDir cache;
    RunningService service(freshCache(cache));
    // Only a fresh cache makes the service run its encoder, which gives a helper to watch.
    const std::vector<pid_t> helpers = encoderOf(service);
    ASSERT_FALSE(helpers.empty()) << service.log().toStdString();

    EXPECT_EQ(service.stopWith(SIGTERM), 0) << service.log().toStdString();
    // The encoder found earlier must be gone within 10 s of the service's clean exit.
    EXPECT_TRUE(allEnd(helpers, 10000));
}

TEST(ServiceLifecycle, AKilledServiceTakesItsHelpersAlong) {
    QTemporaryDir cache;
    RunningService service(freshCache(cache));
    const std::vector<pid_t> helpers = encoderOf(service);
    ASSERT_FALSE(helpers.empty()) << service.log().toStdString();

    // SIGKILL gives the service no chance to clean up, yet its helpers must still end within 20 s.
    service.stopWith(SIGKILL);
    EXPECT_TRUE(allEnd(helpers, 20000)) << "a helper outlived the killed service";
}

// Nothing runs for the built-in channels while nobody watches, and a channel nobody asked for
// yet plays in the real engine at once.
TEST(ServiceLifecycle, NoHelperRunsWhileNobodyWatchesAndAColdChannelPlays) {
    RunningService service;
    ASSERT_TRUE(service.waitUntilOnAir()) << service.log().toStdString();
    // On air with no viewer yet, the service has no child process.
    EXPECT_TRUE(descendantsOf(service.pid()).empty());

    // Two TV addresses on the pages' port and one radio address on the Icecast port, the radio
    // name percent-encoded as UTF-8.
    const QString addresses[] = {
        service.address(QStringLiteral("/live/Lumeq%20Spor.m3u8")),
        service.address(QStringLiteral("/tv/Lumeq%20Belgesel.ts")),
        QStringLiteral("http://127.0.0.1:%1/T%C3%BCrk%C3%BC%20FM.mp3").arg(service.ports().icecast),
    };
    const QString names[] = {QStringLiteral("Lumeq Spor"), QStringLiteral("Lumeq Belgesel"), QStringLiteral("Türkü FM")};
    for (size_t i = 0; i < std::size(addresses); ++i) {
        SCOPED_TRACE(addresses[i].toStdString());
        const EngineView view = playInEngine(addresses[i], names[i]);
        EXPECT_EQ(view.title, names[i]);
        EXPECT_GE(view.played, 1.0);
    }
    // The viewers have gone.
    EXPECT_TRUE(descendantsOf(service.pid()).empty());
    EXPECT_EQ(service.stopWith(SIGTERM), 0);
}

TEST(ServiceLifecycle, ALaterStartReusesTheEncodedLoops) {
    {
        RunningService first;
        ASSERT_TRUE(first.waitUntilOnAir()) << first.log().toStdString();
    }
    const QDir cache(QStringLiteral(LUMEQ_SERVICE_TEST_CACHE));
    QHash<QString, QDateTime> written;
    // Modification times of every loop the first run left in the shared test cache.
    for (const QFileInfo& loop : cache.entryInfoList(QDir::Files)) written.insert(loop.fileName(), loop.lastModified());

    RunningService second;
    ASSERT_TRUE(second.waitUntilOnAir()) << second.log().toStdString();
    // Six loops reported as cached and none encoded: the second run takes them all from the cache.
    EXPECT_EQ(second.log().count(QStringLiteral(": cached")), 6);
    EXPECT_FALSE(second.log().contains(QStringLiteral(": encoding")));
    for (const QFileInfo& loop : cache.entryInfoList(QDir::Files))
        EXPECT_EQ(loop.lastModified(), written.value(loop.fileName())) << loop.fileName().toStdString();
}

}  // namespace

}  // namespace lumeq::service
