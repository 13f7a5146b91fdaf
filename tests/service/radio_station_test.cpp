// A radio station's source connects to icecast2, so it must not start before icecast2 takes
// connections; and icecast2's configuration keeps its passwords to itself. Stand-ins: `true` for
// both programs, a loopback listener for icecast2's port.
#include <QFileInfo>
#include <QHostAddress>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "radio_station.h"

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
