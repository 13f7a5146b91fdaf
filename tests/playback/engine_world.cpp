/*
 * Builds the engine tests' clips and live HLS stream once per test program, serves them over
 * loopback HTTP and records their addresses. get() makes the world on first use, and a global
 * gtest environment destroys it after the last test. If any stream cannot be made, ready() stays
 * false, error() holds the reason, and no server or addresses exist. The bounded waits, port
 * probe, shown libmpv player, screen grab and StateLog are also defined here; StateLog records
 * each playStateChange and checks the whole sequence.
 */
#include "engine_world.h"

#include "playback/video_frame.h"
#include "playback/video_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTcpServer>
#include <QtCore/qtestsupport_core.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QThread>

namespace lumeq::test {

namespace {

// This function-local pointer is reset by get() and tearDown(), so the world can be destroyed
// before static destruction.
std::unique_ptr<EngineWorld>& world() {
    static std::unique_ptr<EngineWorld> instance;
    return instance;
}

// Stops the live stream and the server while the application still exists.
class WorldTeardown : public testing::Environment {
public:
    void TearDown() override { EngineWorld::tearDown(); }
};
// Registering during static initialisation lets gtest own the environment and run it without any
// call from main.
[[maybe_unused]] testing::Environment* const kTeardown =
    testing::AddGlobalTestEnvironment(new WorldTeardown);

}  // namespace

// Binding port 0 lets the system choose a free port; the probe closes on return, leaving nothing
// listening there.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

EngineWorld& EngineWorld::get() {
    if (!world()) world().reset(new EngineWorld);
    return *world();
}

void EngineWorld::tearDown() { world().reset(); }

// The && chain stops at the first stream that fails, so error_ names that one. The fields give the
// header's length in seconds, colour, optional title tag, and false for the sound-only radio clip.
EngineWorld::EngineWorld() {
    const bool made =
        streams_.makeClip("yayin/Haber Kanalı.ts", {60, QColor(0x20, 0xc0, 0x40), {}, true}) &&
        streams_.makeClip("film/deneme.mkv", {60, QColor(0x30, 0x40, 0xd0), "Deneme Kanalı", true}) &&
        streams_.makeClip("kisa/son.ts", {2, QColor(0xc0, 0x30, 0x30), {}, true}) &&
        streams_.makeClip("radyo/radyo.aac", {60, {}, {}, false}) &&
        streams_.startLiveHls("kanal1", QColor(0xd0, 0xd0, 0x20), std::chrono::seconds(30));
    if (!made) {
        error_ = streams_.error();
        return;
    }
    server_ = std::make_unique<LoopbackHttpServer>(streams_.root());
    const QString radioFile = streams_.pathOf("radyo/radyo.aac");
    // The hook answers only the radio path, with its file's bytes and an icy-name header; every
    // other path gets nullopt.
    server_->setHook([radioFile](const QString& path) -> std::optional<HttpReply> {
        if (path != "/radyo/radyo.aac") return std::nullopt;
        QFile file(radioFile);
        file.open(QIODevice::ReadOnly);
        return HttpReply{200, "audio/aac", file.readAll(), {{"icy-name", "Radyo Deneme"}}};
    });
    // The clip's file name, with its space and non-ASCII letter percent-encoded.
    tsUrl = server_->url("yayin/Haber%20Kanal%C4%B1.ts");
    mkvUrl = server_->url("film/deneme.mkv");
    shortUrl = server_->url("kisa/son.ts");
    radioUrl = server_->url("radyo/radyo.aac");
    liveUrl = server_->url("kanal1/index.m3u8");
    missingUrl = server_->url("yok/kanal.ts");
    closedPortUrl = "http://127.0.0.1:" + std::to_string(freePort()) + "/kanal.ts";
    ready_ = true;
}

// qWaitFor takes milliseconds as int and returns the last value of done.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return QTest::qWaitFor(done, static_cast<int>(timeout.count()));
}

ShownPlayer::ShownPlayer(ReconnectPolicy policy) {
    host_.resize(320, 240);
    player_ = std::make_unique<MpvMediaPlayer>(*new VideoFrame(&host_), std::move(policy));
    player_->video()->setGeometry(host_.rect());
    host_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&host_));
}

// The cast holds because the constructor gave the engine a VideoFrame as its video widget.
VideoView* ShownPlayer::view() const { return static_cast<VideoFrame*>(player_->video())->view(); }

QImage ShownPlayer::picture() const { return shownOnScreen(*view()); }

// Grabs the screen area at the widget's global position and size.
QImage shownOnScreen(const QWidget& widget) {
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    return widget.screen()->grabWindow(0, at.x(), at.y(), widget.width(), widget.height()).toImage();
}

bool ShownPlayer::reaches(int state, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return player_->playState() == state; }, timeout);
}

// context_ owns the connection's lifetime, so it ends with the log. Each entry keeps the argument,
// the state read inside the handler, and whether the handler ran on the application's thread.
StateLog::StateLog(MediaPlayer& engine) {
    QObject::connect(&engine, &MediaPlayer::playStateChange, &context_, [this, &engine](int state) {
        entries_.push_back({state, engine.playState(),
                            QThread::currentThread() == QCoreApplication::instance()->thread()});
    });
}

std::vector<int> StateLog::states() const {
    std::vector<int> out;
    for (const Entry& e : entries_) out.push_back(e.argument);
    return out;
}

bool StateLog::saw(int state) const {
    for (const Entry& e : entries_)
        if (e.argument == state) return true;
    return false;
}

// Example: from Undefined, the entries Transitioning, Playing, Playing fail on the third entry,
// which repeats Playing.
void StateLog::expectWellFormed(int startState) const {
    int previous = startState;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        EXPECT_TRUE(e.onUiThread) << "change " << i << " came on another thread";
        EXPECT_EQ(e.argument, e.read) << "change " << i << ": the handler read another state";
        EXPECT_NE(e.argument, previous) << "change " << i << " repeats state " << previous;
        previous = e.argument;
    }
}

}  // namespace lumeq::test
