// A channel's listeners, each sent the loop as the clock plays it, and nothing running for a
// channel nobody listens to. The clock is the test's own.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>
#include <memory>

#include "builtin/clocked_stream.h"
#include "builtin/mp3_loop.h"
#include "builtin/ts_loop.h"
#include "loop_fixtures.h"

namespace lumeq::service {

namespace {

using namespace lumeq::service::test;

// One second in the units the test clock and the loops' timeOf use, so the tests move clock_ by
// multiples of it.
constexpr qint64 kSecond = kTicksPerSecond;

// A listener: the client end to read from, the server end to hand to the stream.
struct Listener {
    QTcpServer server;
    QTcpSocket client;
    // Stays null if no connection arrived within the waits; it is what addClient is given.
    QTcpSocket* serverSide = nullptr;

    // Port 0 lets the system choose a free loopback port; both ends then block up to ten seconds
    // each for the connection to complete.
    Listener() {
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
        // Runs until size bytes are in or ten seconds pass; processEvents lets the stream's timer
        // fire in this same thread between short waits for data.
        while (got.size() < size && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            client.waitForReadyRead(20);
            got += client.readAll();
        }
        return got;
    }
};

// Lets the stream's tick run a few times.
void letTick() {
    // Three tick periods, processed in slices of up to 10 ms.
    const QDeadlineTimer deadline(3 * ClockedStream::kTickMs);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class ClockedStreamTest : public testing::Test {
protected:
    std::shared_ptr<const MediaLoop> ts_ = std::make_shared<TsLoop>(tsLoop(4));
    // A thousand times four seconds plus half a second, so the clock is not at the start of a
    // pass.
    qint64 clock_ = 1000 * 4 * kSecond + kSecond / 2;  // half a second into a pass
    // The stream reads time through this lambda, so a test moves time by changing clock_; the
    // third argument, 0 here and 4 * kSecond in the radio test, sets how much earlier material a
    // new client is given.
    ClockedStream stream_{QStringLiteral("Lumeq Belgesel"), ts_, 0, [this] { return clock_; }};
};

TEST_F(ClockedStreamTest, AViewerStartsAtTheTableUnderWayThenGetsWhatComesDue) {
    Listener viewer;
    stream_.addClient(viewer.serverSide, false);
    // due is the packet the clock has reached; the viewer gets packets from the last table at or
    // before the one just before due, 188 bytes each.
    const qint64 due = ts_->dueBy(clock_);
    const qint64 start = ts_->startAtOrBefore(due - 1);
    const QByteArray first = viewer.read((due - start) * 188);
    EXPECT_EQ(first, ts_->bytes(start, due));
    // Bytes 1 and 2 of a TS packet hold the payload-start flag and PID; 0x40 0x00 is a payload
    // start on PID 0, the programme association table.
    EXPECT_EQ(first.mid(1, 2), QByteArray("\x40\x00", 2)) << "not at a programme table";

    // A second later the viewer gets only the packets from due onward, with nothing repeated.
    clock_ += kSecond;
    EXPECT_EQ(viewer.read((ts_->dueBy(clock_) - due) * 188), ts_->bytes(due, ts_->dueBy(clock_)));
    EXPECT_EQ(stream_.clientCount(), 1);
}

TEST_F(ClockedStreamTest, TwoViewersSeeTheSameMoment) {
    Listener early;
    stream_.addClient(early.serverSide, false);
    const qint64 earlyStart = ts_->startAtOrBefore(ts_->dueBy(clock_) - 1);
    clock_ += 3 * kSecond;
    Listener late;
    stream_.addClient(late.serverSide, false);
    const qint64 lateStart = ts_->startAtOrBefore(ts_->dueBy(clock_) - 1);
    // Three seconds between joins put the later viewer's starting table further on in the same
    // pass.
    ASSERT_GT(lateStart, earlyStart) << "the later viewer starts later in the loop";
    clock_ += kSecond;
    const qint64 due = ts_->dueBy(clock_);
    const QByteArray earlyBytes = early.read((due - earlyStart) * 188);
    const QByteArray lateBytes = late.read((due - lateStart) * 188);
    EXPECT_EQ(lateBytes.size(), (due - lateStart) * 188);
    // Both follow the one clock, so up to the same due packet the late viewer's bytes are the tail
    // of the early viewer's.
    EXPECT_TRUE(earlyBytes.endsWith(lateBytes));
}

TEST_F(ClockedStreamTest, NothingTicksWhileNobodyListens) {
    EXPECT_FALSE(stream_.isTicking());
    auto viewer = std::make_unique<Listener>();
    stream_.addClient(viewer->serverSide, false);
    EXPECT_TRUE(stream_.isTicking());
    // Destroying the Listener closes both ends; the next ticks must see the client gone, drop it
    // and stop ticking.
    viewer.reset();
    clock_ += kSecond;
    letTick();  // must not write to the gone socket
    EXPECT_EQ(stream_.clientCount(), 0);
    EXPECT_FALSE(stream_.isTicking());

    // A new client after ticking stopped starts it again.
    Listener next;
    stream_.addClient(next.serverSide, false);
    EXPECT_TRUE(stream_.isTicking());
}

TEST_F(ClockedStreamTest, ARadioListenerStartsWithSecondsOfSoundInHand) {
    const auto mp3 = std::make_shared<Mp3Loop>(mp3Loop(400));
    ClockedStream radio(QStringLiteral("Radyo Lumeq"), mp3, 4 * kSecond, [this] { return clock_; });
    Listener listener;
    radio.addClient(listener.serverSide, false);
    const qint64 due = mp3->dueBy(clock_);
    // The frame just before the one due four seconds earlier, so the first bytes span about four
    // seconds of sound, within 0.1 s.
    const qint64 from = mp3->dueBy(clock_ - 4 * kSecond) - 1;
    EXPECT_EQ(listener.read((due - from) * 417), mp3->bytes(from, due));
    EXPECT_NEAR(double(mp3->timeOf(due) - mp3->timeOf(from)) / kSecond, 4.0, 0.1);
}

TEST_F(ClockedStreamTest, IcyListenerGetsTheTitleEveryInterval) {
    Listener listener;
    stream_.addClient(listener.serverSide, true);
    const qint64 start = ts_->startAtOrBefore(ts_->dueBy(clock_) - 1);
    // Twenty four-second passes on, more than three ICY intervals of bytes are due.
    clock_ += 20 * 4 * kSecond;
    letTick();
    const QByteArray sent = ts_->bytes(start, ts_->dueBy(clock_));
    ASSERT_GT(sent.size(), 3 * ClockedStream::kIcyInterval);
    // Built by IcyInterleaver from the interval and the channel name, the expected bytes are what
    // an ICY client should receive for the same span.
    const QByteArray expected = IcyInterleaver(ClockedStream::kIcyInterval, QStringLiteral("Lumeq Belgesel")).wrap(sent);
    EXPECT_EQ(listener.read(expected.size()), expected);
}

TEST_F(ClockedStreamTest, ViewersAreHungUpOnWhenTheChannelGoesOff) {
    Listener viewer;
    {
        // The stream lives only in this block, so leaving it destroys the stream with its client
        // still attached.
        ClockedStream stream(QStringLiteral("Lumeq Belgesel"), ts_, 0, [this] { return clock_; });
        stream.addClient(viewer.serverSide, false);
    }
    const QDeadlineTimer deadline(10000);
    // The client sees the hang-up only once events are processed, so this polls in 20 ms waits for
    // up to ten seconds.
    while (viewer.client.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        viewer.client.waitForDisconnected(20);
    }
    EXPECT_NE(viewer.client.state(), QAbstractSocket::ConnectedState);
}

}  // namespace

}  // namespace lumeq::service
