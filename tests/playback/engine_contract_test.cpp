// The engine contract: what the player relies on from its media engine, held
// against the behavioural fake and against libmpv playing streams made at test
// time and served over loopback (an MPEG-TS over HTTP and a live HLS).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QWidget>
#include <QtWidgets/qtestsupport_widgets.h>

#include <iostream>

#include "engine_world.h"
#include "playback/mpv_media_player.h"
#include "playback/video_frame.h"
#include "support/fake_media_player.h"

namespace lumeq::test {
namespace {

// One engine with the addresses it is tested with.
class Rig {
public:
    // Each test reaches its engine only through this, so the same tests run against the fake and
    // against libmpv; volume() reads the engine's own level back.
    virtual ~Rig() = default;
    virtual MediaPlayer& engine() = 0;
    virtual int volume() const = 0;

    std::string playable;      // opens and plays by itself
    std::string playableName;  // its name while it plays
    std::string other;         // another playable one
    std::string otherName;     // its name while it plays
    std::string unreachable;   // nothing answers
    std::string missing;       // the server answers 404
};

// Only playable and other are handed to simulatePlayback with their names; the unreachable and
// missing addresses are left out of it.
class FakeRig : public Rig {
public:
    FakeRig() {
        playable = "http://127.0.0.1:1/tv/kanal1/index.m3u8";
        playableName = "kanal1";
        other = "http://127.0.0.1:1/tv/kanal2.ts";
        otherName = "Kanal 2";
        unreachable = "http://127.0.0.1:2/kanal.ts";
        missing = "http://127.0.0.1:1/yok/kanal.ts";
        fake_.simulatePlayback({{playable, playableName}, {other, otherName}});
    }
    MediaPlayer& engine() override { return fake_; }
    int volume() const override { return fake_.volume(); }

private:
    FakeMediaPlayer fake_;
};

// Takes the two playing addresses and their names from the caller and the failing ones from
// EngineWorld. It then shows a 320×240 window with the video widget filling it and waits until
// that window is exposed.
class MpvRig : public Rig {
public:
    MpvRig(std::string stream, std::string name, std::string another, std::string anotherName) {
        EngineWorld& world = EngineWorld::get();
        playable = std::move(stream);
        playableName = std::move(name);
        other = std::move(another);
        otherName = std::move(anotherName);
        unreachable = world.closedPortUrl;
        missing = world.missingUrl;
        host_.resize(320, 240);
        // host_ is the VideoFrame's Qt parent and deletes it; host_ is declared before player_, so
        // player_ is destroyed first.
        player_ = std::make_unique<MpvMediaPlayer>(*new VideoFrame(&host_));
        player_->video()->setGeometry(host_.rect());
        host_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host_));
    }
    MediaPlayer& engine() override { return *player_; }
    int volume() const override { return player_->volume(); }

private:
    QWidget host_;
    std::unique_ptr<MpvMediaPlayer> player_;
};

// One suite parameter: name goes into the test names, make builds a fresh rig for each test, and
// real marks rigs that need EngineWorld's streams.
struct RigKind {
    const char* name;
    std::function<std::unique_ptr<Rig>()> make;
    bool real;
};

// Gives test names such as Engines/EngineContract.PausesStopsAndPlaysAgain/MpvHttpTs.
std::string rigName(const testing::TestParamInfo<RigKind>& info) { return info.param.name; }

class EngineContract : public testing::TestWithParam<RigKind> {
protected:
    // A real rig fails here with EngineWorld's error when the streams could not be made, and no
    // rig is built. The log is connected before any step, so it sees every change the test causes.
    void SetUp() override {
        if (GetParam().real) {
            ASSERT_TRUE(EngineWorld::get().ready()) << EngineWorld::get().error().toStdString();
        }
        rig_ = GetParam().make();
        log_ = std::make_unique<StateLog>(rig_->engine());
    }

    // Each change must come on the UI thread, read back the same value and not repeat, counting
    // from Undefined. The check is skipped when SetUp failed before the log existed.
    void TearDown() override {
        if (log_) log_->expectWellFormed(Undefined);
    }

    MediaPlayer& engine() { return rig_->engine(); }
    bool reaches(int state) {
        return waitUntil([&] { return engine().playState() == state; });
    }
    // An ASSERT in this void helper returns only from the helper, so the calling test goes on
    // after a failure here.
    void openAndPlay(const std::string& url) {
        engine().setUrl(url);
        ASSERT_TRUE(reaches(Playing)) << url << " did not play; state " << engine().playState();
    }

    std::unique_ptr<Rig> rig_;
    std::unique_ptr<StateLog> log_;
};

// The state must already read Transitioning right after setUrl returns. The time to Playing is
// recorded and printed, but bounded only by the wait.
TEST_P(EngineContract, OpensAnAddressAndPlaysItByItself) {
    EXPECT_EQ(engine().playState(), Undefined);
    EXPECT_EQ(engine().currentMediaName(), std::nullopt);

    QElapsedTimer clock;
    clock.start();
    engine().setUrl(rig_->playable);
    EXPECT_EQ(engine().playState(), Transitioning);
    ASSERT_TRUE(reaches(Playing));
    const qint64 ms = clock.elapsed();
    RecordProperty("ms_from_url_to_playing", std::to_string(ms));
    std::cout << "[ measured ] " << GetParam().name << ": " << ms << " ms from setUrl to playing\n";

    // The name may come after Playing, so it gets its own wait.
    EXPECT_TRUE(waitUntil([&] { return engine().currentMediaName() == rig_->playableName; }))
        << engine().currentMediaName().value_or("(none)");
    const std::vector<int> states = log_->states();
    EXPECT_EQ(states.front(), Transitioning);
    EXPECT_EQ(states.back(), Playing);
    for (int s : states) EXPECT_TRUE(s == Transitioning || s == Buffering || s == Playing) << s;
}

// pause and stop must change the state at once, while play after a pause is waited for. After stop
// the name stays, and play reopens the kept address through Transitioning. Clearing the log first
// makes that reopening its first entry, which is checked from Stopped.
TEST_P(EngineContract, PausesStopsAndPlaysAgain) {
    openAndPlay(rig_->playable);

    engine().pause();
    EXPECT_EQ(engine().playState(), Paused);
    engine().play();
    EXPECT_TRUE(reaches(Playing));

    engine().stop();
    EXPECT_EQ(engine().playState(), Stopped);
    EXPECT_EQ(engine().currentMediaName(), rig_->playableName) << "stop keeps the media";

    log_->clear();
    engine().play();  // the kept address opens again
    EXPECT_EQ(engine().playState(), Transitioning);
    EXPECT_TRUE(reaches(Playing));
    EXPECT_EQ(log_->states().front(), Transitioning);
    log_->expectWellFormed(Stopped);
}

// With the log cleared at Playing, a play adds nothing and two pauses log Paused only once.
TEST_P(EngineContract, PauseWhilePausedAndPlayWhilePlayingChangeNothing) {
    openAndPlay(rig_->playable);
    log_->clear();
    engine().play();
    EXPECT_EQ(engine().playState(), Playing);
    engine().pause();
    engine().pause();
    EXPECT_EQ(engine().playState(), Paused);
    EXPECT_EQ(log_->states(), std::vector<int>{Paused});
}

// Every volume write must read back at once, with nothing open and while playing, and must never
// move the play state. The last wait checks that 20 still reads back later.
TEST_P(EngineContract, TakesTheVolumeInEveryState) {
    for (int level : {0, 40, 100}) {
        engine().setVolume(level);
        EXPECT_EQ(rig_->volume(), level) << "before anything is open";
    }
    openAndPlay(rig_->playable);
    for (int level : {60, 0, 100, 20}) {
        engine().setVolume(level);
        EXPECT_EQ(rig_->volume(), level) << "while playing";
        EXPECT_EQ(engine().playState(), Playing);
    }
    EXPECT_TRUE(waitUntil([&] { return rig_->volume() == 20; }));
}

// Mute must read back at once, survive opening a stream, and after quick -1 then 0 writes and a
// pause/play round trip, end at the last value written.
TEST_P(EngineContract, MuteReadsExactlyMinusOneOrZero) {
    EXPECT_EQ(engine().mute(), 0);
    engine().setMute(-1);
    EXPECT_EQ(engine().mute(), -1) << "a read right after the write";
    openAndPlay(rig_->playable);
    EXPECT_EQ(engine().mute(), -1) << "opening keeps the sound muted";
    engine().setMute(0);
    EXPECT_EQ(engine().mute(), 0);
    engine().setMute(-1);
    engine().setMute(0);
    engine().pause();
    engine().play();
    EXPECT_TRUE(reaches(Playing));
    EXPECT_EQ(engine().mute(), 0) << "after the engine has answered every write";
}

TEST_P(EngineContract, StreamThatCannotBeOpenedLeavesItReady) {
    // Both failing addresses must pass through Transitioning, end in Ready with no name and never
    // reach Playing, and a good stream must still open afterwards.
    for (const std::string& url : {rig_->unreachable, rig_->missing}) {
        engine().setUrl(url);
        EXPECT_EQ(engine().playState(), Transitioning) << url;
        EXPECT_TRUE(reaches(Ready)) << url << ": state " << engine().playState();
        EXPECT_EQ(engine().currentMediaName(), std::nullopt) << url;
    }
    EXPECT_FALSE(log_->saw(Playing));
    openAndPlay(rig_->playable);  // and the next stream plays
}

TEST_P(EngineContract, RefusesLocalAddressesWithoutOpeningThem) {
    // These addresses must be refused at once: Ready with no Transitioning, no name, and play does
    // not reopen them.
    for (const char* url : {"file:///etc/passwd", "/etc/passwd", "lavfi://sine", "av://lavfi:sine",
                            "edl://%20%/etc/passwd", "fd://0", "memory://merhaba"}) {
        log_->clear();
        engine().setUrl(url);
        EXPECT_EQ(engine().playState(), Ready) << url;
        EXPECT_EQ(engine().currentMediaName(), std::nullopt) << url;
        engine().play();  // still refused
        EXPECT_EQ(engine().playState(), Ready) << url;
    }
    // Exactly one Transitioning, the good stream's, shows that no refused address began opening
    // late.
    log_->clear();
    openAndPlay(rig_->playable);
    const std::vector<int> states = log_->states();
    EXPECT_EQ(states.front(), Transitioning) << "nothing of the refused addresses came late";
    EXPECT_EQ(std::count(states.begin(), states.end(), Transitioning), 1);
}

TEST_P(EngineContract, RefusedAddressStopsWhatPlays) {
    // A refused address while playing must leave the engine in Ready without a Stopped change, and
    // the next stream must still open.
    openAndPlay(rig_->playable);
    engine().setUrl("file:///etc/passwd");
    EXPECT_EQ(engine().playState(), Ready);
    openAndPlay(rig_->other);
    EXPECT_FALSE(log_->saw(Stopped));
}

TEST_P(EngineContract, EmptyAddressClosesAndPlayThenDoesNothing) {
    // An empty address closes to Ready with no name. Play and pause then stay in Ready, and the
    // next open's first logged state is its own Transitioning.
    openAndPlay(rig_->playable);
    engine().setUrl("");
    EXPECT_EQ(engine().playState(), Ready);
    EXPECT_EQ(engine().currentMediaName(), std::nullopt);
    log_->clear();
    engine().play();
    engine().pause();
    EXPECT_EQ(engine().playState(), Ready);
    openAndPlay(rig_->other);
    EXPECT_EQ(log_->states().front(), Transitioning) << "play after closing opened nothing";
}

// From Undefined, transport calls and an empty address change nothing and log nothing.
TEST_P(EngineContract, WithNothingEverOpenedTransportDoesNothing) {
    engine().play();
    engine().pause();
    engine().stop();
    engine().setUrl("");
    EXPECT_EQ(engine().playState(), Undefined);
    EXPECT_EQ(engine().currentMediaName(), std::nullopt);
    openAndPlay(rig_->playable);
    EXPECT_EQ(log_->states().front(), Transitioning) << "nothing came from the calls before";
}

TEST_P(EngineContract, NewAddressReplacesTheOneThatPlays) {
    // A replacement must go through Transitioning to Playing without passing Ready or Stopped, and
    // the name must change to the other stream's.
    openAndPlay(rig_->playable);
    engine().setUrl(rig_->other);
    EXPECT_EQ(engine().playState(), Transitioning);
    EXPECT_TRUE(reaches(Playing));
    EXPECT_TRUE(waitUntil([&] { return engine().currentMediaName() == rig_->otherName; }))
        << engine().currentMediaName().value_or("(none)");
    EXPECT_FALSE(log_->saw(Ready));
    EXPECT_FALSE(log_->saw(Stopped));
}

// Three rigs: the fake, libmpv on MPEG-TS over HTTP with the Matroska clip as the other, and
// libmpv on live HLS with the TS as the other.
INSTANTIATE_TEST_SUITE_P(
    Engines, EngineContract,
    testing::Values(
        RigKind{"Fake", [] { return std::make_unique<FakeRig>(); }, false},
        RigKind{"MpvHttpTs",
                [] {
                    EngineWorld& w = EngineWorld::get();
                    // The other one carries a title tag.
                    return std::make_unique<MpvRig>(w.tsUrl, "Haber Kanalı", w.mkvUrl, "Deneme Kanalı");
                },
                true},
        RigKind{"MpvLiveHls",
                [] {
                    // With no title tags, the HLS stream is named kanal1 and the TS clip by its
                    // file name without the extension.
                    EngineWorld& w = EngineWorld::get();
                    return std::make_unique<MpvRig>(w.liveUrl, "kanal1", w.tsUrl, "Haber Kanalı");
                },
                true}),
    rigName);

}  // namespace
}  // namespace lumeq::test
