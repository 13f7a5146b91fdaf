/*
 * Tests how TsBroadcast fans a fed transport stream out to TCP listeners. A listener receives only
 * whole 188-byte packets, starting at a table packet on PID 0. A late listener starts at the most
 * recent table. ICY listeners get the title interleaved. A restarted source drops its partial
 * packet, and sockets are forgotten or hung up on as they or the broadcast go away. Each Listener
 * pairs a loopback client, which is read, with the accepted server-side socket handed to the
 * broadcast.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>
#include <memory>

#include "builtin/ts_broadcast.h"

namespace lumeq::service {

namespace {

// Builds a packet with the MPEG-TS sync byte and the 13-bit PID split over bytes 1 and 2 (the mask
// keeps only its top five bits in byte 1). Byte 3 is fixed, and every other byte is set to `fill`,
// so packets with the same PID still compare unequal.
QByteArray packet(int pid, char fill) {
    QByteArray bytes(188, fill);
    bytes[0] = 0x47;
    bytes[1] = char((pid >> 8) & 0x1f);
    bytes[2] = char(pid & 0xff);
    bytes[3] = 0x10;
    return bytes;
}

// The PID 0 packets act as the tables a listener may start from; a and b share one other PID and c
// has a third.
const QByteArray pat1 = packet(0, 'p');
const QByteArray pat2 = packet(0, 'q');
const QByteArray a = packet(0x100, 'a');
const QByteArray b = packet(0x100, 'b');
const QByteArray c = packet(0x101, 'c');

// A listener: the client end to read from, the server end to hand to the broadcast.
struct Listener {
    QTcpServer server;
    QTcpSocket client;
    QTcpSocket* serverSide = nullptr;

    Listener() {
        // Port 0 lets the system pick a free port, which the client then connects to.
        server.listen(QHostAddress::LocalHost, 0);
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        client.waitForConnected(10000);
        server.waitForNewConnection(10000);
        serverSide = server.nextPendingConnection();
    }

    // What arrived, once `size` bytes have or the wait is over.
    QByteArray read(qsizetype size) {
        QByteArray got;
        const QDeadlineTimer deadline(10000);
        // Both socket ends live in this thread, so events must be processed for the broadcast's
        // writes to leave and arrive; the loop stops early once `size` bytes are in.
        while (got.size() < size && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            client.waitForReadyRead(20);
            got += client.readAll();
        }
        return got;
    }
};

// Cuts the stream at the given sizes and feeds whatever remains last, so cuts can fall inside a
// packet.
void feedInPieces(TsBroadcast& broadcast, const QByteArray& stream, const std::vector<qsizetype>& sizes) {
    qsizetype at = 0;
    for (qsizetype size : sizes) {
        broadcast.feed(stream.mid(at, size));
        at += size;
    }
    broadcast.feed(stream.mid(at));
}

TEST(TsBroadcast, AnEarlyListenerStartsAtTheFirstTableWithWholePackets) {
    TsBroadcast broadcast(QStringLiteral("Lumeq Belgesel"));
    Listener listener;
    broadcast.addClient(listener.serverSide, false);
    // 752 bytes go in as 100, 300, 5 and 347, cutting three packets. The leading `a` comes before
    // any table and is never sent.
    feedInPieces(broadcast, a + pat1 + b + c, {100, 300, 5});
    EXPECT_EQ(listener.read(3 * 188), pat1 + b + c);
}

TEST(TsBroadcast, ALateListenerGetsThePictureGroupUnderWayThenTheLiveStream) {
    TsBroadcast broadcast(QStringLiteral("Lumeq Belgesel"));
    // The last 138 bytes of c are held back; the late listener starts at pat2, the latest table,
    // and sees no part of c yet.
    broadcast.feed(pat1 + a + pat2 + b + c.left(50));
    Listener listener;
    broadcast.addClient(listener.serverSide, false);
    EXPECT_EQ(listener.read(2 * 188), pat2 + b);
    broadcast.feed(c.mid(50) + a);
    EXPECT_EQ(listener.read(2 * 188), c + a);
    EXPECT_EQ(broadcast.clientCount(), 1);
}

TEST(TsBroadcast, IcyListenerGetsTheTitleEveryInterval) {
    TsBroadcast broadcast(QStringLiteral("Lumeq Belgesel"));
    QByteArray stream = pat1;
    while (stream.size() < 3 * TsBroadcast::icyInterval) stream += a;
    Listener listener;
    broadcast.addClient(listener.serverSide, true);
    broadcast.feed(stream);
    const QByteArray expected = IcyInterleaver(TsBroadcast::icyInterval, QStringLiteral("Lumeq Belgesel")).wrap(stream);
    EXPECT_EQ(listener.read(expected.size()), expected);
}

TEST(TsBroadcast, ARestartedSourceDropsTheHalfPacketOfTheOldOne) {
    TsBroadcast broadcast(QStringLiteral("Lumeq Belgesel"));
    broadcast.feed(pat1 + a.left(90));
    // Without the restart, the 90 bytes of `a` would join the start of pat2 and misalign every
    // later packet.
    broadcast.restartStream();
    broadcast.feed(pat2 + b);
    Listener listener;
    broadcast.addClient(listener.serverSide, false);
    EXPECT_EQ(listener.read(2 * 188), pat2 + b);
}

TEST(TsBroadcast, ForgetsListenersThatLeft) {
    TsBroadcast broadcast(QStringLiteral("Lumeq Belgesel"));
    auto listener = std::make_unique<Listener>();
    broadcast.addClient(listener->serverSide, false);
    broadcast.feed(pat1);
    EXPECT_EQ(broadcast.clientCount(), 1);
    // Destroying the Listener also destroys its server, and with it the accepted socket the
    // broadcast was given.
    listener.reset();
    broadcast.feed(a);  // must not write to the gone socket
    EXPECT_EQ(broadcast.clientCount(), 0);
}

TEST(TsBroadcast, ViewersAreHungUpOnWhenTheChannelGoesOff) {
    Listener viewer;
    {
        // The broadcast goes out of scope here; the loop below waits for the client to see its
        // connection closed.
        TsBroadcast broadcast(QStringLiteral("Lumeq Belgesel"));
        broadcast.addClient(viewer.serverSide, false);
    }
    const QDeadlineTimer deadline(10000);
    while (viewer.client.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        viewer.client.waitForDisconnected(20);
    }
    EXPECT_NE(viewer.client.state(), QAbstractSocket::ConnectedState);
}

}  // namespace

}  // namespace lumeq::service
