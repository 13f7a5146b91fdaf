// A radio station's source connects to icecast2, so it must not start before icecast2 takes
// connections; it sends the MP3 on in whole blocks of icecast2's buffers, and comes back when
// icecast2 refuses or drops it; and icecast2's configuration keeps its passwords to itself.
// Stand-ins: `true` for both programs, a loopback listener for icecast2's port.
#include <QFileInfo>
#include <QHostAddress>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "builtin/icecast_source.h"
#include "builtin/radio_station.h"

namespace lumeq::service {

namespace {

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST(RadioStation, StartsItsSourceOnlyOnceIcecastTakesConnections) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
    const quint16 port = freePort();
    IcecastServer icecast(program, {port, QStringLiteral("s"), QStringLiteral("a"), folder.path(),
                                    channelsOfKind(ChannelKind::Radio)});
    QString error;
    ASSERT_TRUE(icecast.start(&error)) << error.toStdString();

    RadioStation early(*channelsOfKind(ChannelKind::Radio).at(0), program, icecast);
    early.start(QStringLiteral("loop.mp3"));
    ASSERT_NE(early.process(), nullptr);
    QSignalSpy earlyStarted(early.process(), &ChildProcess::started);
    EXPECT_EQ(early.process()->process().state(), QProcess::NotRunning) << "started before icecast2 was up";

    QTcpServer standIn;
    ASSERT_TRUE(standIn.listen(QHostAddress::LocalHost, port));
    QSignalSpy ready(&icecast, &IcecastServer::ready);
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_TRUE(earlyStarted.count() > 0 || earlyStarted.wait(10000)) << "not started once icecast2 was up";

    RadioStation late(*channelsOfKind(ChannelKind::Radio).at(1), program, icecast);
    late.start(QStringLiteral("loop.mp3"));
    EXPECT_NE(late.process()->process().state(), QProcess::NotRunning) << "a ready icecast2 is not waited for";
}

// icecast2's side of a source connection: takes it, reads the request, answers. It waits with
// the event loop running, for the source lives in the same thread.
class IcecastStandIn {
public:
    IcecastStandIn() { server_.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return server_.serverPort(); }

    // Waits for the next source and its whole request; empty when none comes.
    QByteArray takeRequest() {
        if (!QTest::qWaitFor([&] { return server_.hasPendingConnections(); }, 10000)) return {};
        peer_.reset(server_.nextPendingConnection());
        QByteArray request;
        if (!QTest::qWaitFor([&] { return (request += peer_->readAll()).contains("\r\n\r\n"); }, 10000))
            ADD_FAILURE() << "the request stopped short: " << request.toStdString();
        return request;
    }
    void answer(const QByteArray& status) { peer_->write(status + "\r\n\r\n"); }
    // The sizes of the reads that bring `total` bytes of stream.
    QList<qsizetype> arrivals(qsizetype total) {
        QList<qsizetype> sizes;
        qsizetype got = 0;
        if (!QTest::qWaitFor([&] {
                const qsizetype size = peer_->readAll().size();
                if (size > 0) sizes.append(size);
                return (got += size) >= total;
            }, 10000))
            ADD_FAILURE() << "the stream stopped at " << got << " bytes";
        return sizes;
    }
    void dropSource() { peer_->abort(); }
    // The connection stays open but nothing more is read from it.
    void stopReading() { peer_->setReadBufferSize(4096); }
    bool hasNewSource() const { return server_.hasPendingConnections(); }

private:
    QTcpServer server_;
    std::unique_ptr<QTcpSocket> peer_;
};

IcecastMount mountAt(quint16 port) {
    return {port, QStringLiteral("/Radyo%20Lumeq.mp3"), QStringLiteral("s3cret"), QStringLiteral("Radyo\r\nX-Evil: 1"),
            QStringLiteral("Pop")};
}

TEST(IcecastSource, AsksForItsMountAsTheSourceWithTheStationsTexts) {
    IcecastStandIn icecast;
    IcecastSource source(mountAt(icecast.port()));
    source.open();
    const QByteArray request = icecast.takeRequest();
    EXPECT_TRUE(request.startsWith("PUT /Radyo%20Lumeq.mp3 HTTP/1.1\r\n")) << request.toStdString();
    EXPECT_TRUE(request.contains("\r\nAuthorization: Basic " + QByteArray("source:s3cret").toBase64() + "\r\n"));
    EXPECT_TRUE(request.contains("\r\nContent-Type: audio/mpeg\r\n"));
    EXPECT_TRUE(request.contains("\r\nIce-Name: Radyo  X-Evil: 1\r\n")) << "a line break in a name ends no header";
    EXPECT_FALSE(request.contains("\r\nX-Evil"));
}

TEST(IcecastSource, SendsTheStreamOnlyInWholeBlocksOnceTaken) {
    IcecastStandIn icecast;
    IcecastSource source(mountAt(icecast.port()));
    QSignalSpy opened(&source, &IcecastSource::opened);
    source.open();
    icecast.takeRequest();
    source.feed(QByteArray(3000, 'x'));  // before the answer: dropped
    icecast.answer("HTTP/1.0 200 OK");
    ASSERT_TRUE(opened.wait(10000));

    // Frame-sized pieces, as ffmpeg writes them, for three blocks and a bit.
    for (int i = 0; i < 17; ++i) source.feed(QByteArray(1045, 'a' + i % 26));
    const QList<qsizetype> arrivals = icecast.arrivals(3 * IcecastSource::kBlockBytes);
    qsizetype total = 0;
    for (qsizetype size : arrivals) {
        EXPECT_EQ(size % IcecastSource::kBlockBytes, 0) << "a part of a block arrived alone";
        total += size;
    }
    EXPECT_EQ(total, 3 * IcecastSource::kBlockBytes) << "17 × 1045 bytes hold three whole blocks";
}

TEST(IcecastSource, ComesBackWhenRefusedOrDropped) {
    IcecastStandIn icecast;
    IcecastSource source(mountAt(icecast.port()));
    QSignalSpy opened(&source, &IcecastSource::opened);
    source.open();
    icecast.takeRequest();
    icecast.answer("HTTP/1.0 403 Forbidden");  // as while the old source of a restart is still there
    EXPECT_FALSE(icecast.takeRequest().isEmpty()) << "not asked again after a refusal";
    icecast.answer("HTTP/1.0 200 OK");
    ASSERT_TRUE(opened.wait(10000));

    icecast.dropSource();  // icecast2 restarted
    EXPECT_FALSE(icecast.takeRequest().isEmpty()) << "not asked again after the connection dropped";
    icecast.answer("HTTP/1.0 200 OK");
    EXPECT_TRUE(opened.wait(10000)) << "a new mount gets its title again";
}

TEST(IcecastSource, StartsAgainRatherThanKeepWhatIcecastStoppedReading) {
    IcecastStandIn icecast;
    IcecastSource source(mountAt(icecast.port()));
    QSignalSpy opened(&source, &IcecastSource::opened);
    source.open();
    icecast.takeRequest();
    icecast.answer("HTTP/1.0 200 OK");
    ASSERT_TRUE(opened.wait(10000));

    // Past what the system buffers, the stream piles up in the source unless it lets go.
    icecast.stopReading();
    const QByteArray tenBlocks(IcecastSource::kBlockBytes * 10, 'm');
    for (int i = 0; i < 2000 && !icecast.hasNewSource(); ++i) {
        source.feed(tenBlocks);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return icecast.hasNewSource(); }, 10000))
        << "the unsent stream was kept instead of a fresh connection";
}

// The configuration holds the source and admin passwords: no other local user may read it.
TEST(IcecastServer, WritesItsConfigurationForItsOwnAccountOnly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    IcecastServer icecast(QStandardPaths::findExecutable(QStringLiteral("true")),
                          {freePort(), QStringLiteral("source-secret"), QStringLiteral("admin-secret"), folder.path(),
                           channelsOfKind(ChannelKind::Radio)});
    QString error;
    ASSERT_TRUE(icecast.start(&error)) << error.toStdString();

    const QFileInfo config(folder.filePath(QStringLiteral("icecast.xml")));
    ASSERT_TRUE(config.exists());
    EXPECT_EQ(config.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                      | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    QFile file(config.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("source-secret")) << "not the configuration icecast2 was given";
}

}  // namespace

}  // namespace lumeq::service
