// The engine's stand-in before libmpv starts: what it answers meanwhile, the
// commands it holds and hands over in order, a pick made before the engine that
// plays once it comes, and the failure when no engine can come.
#include <gtest/gtest.h>

#include <QTest>

#include "playback/late_media_player.h"
#include "playback/video_frame.h"
#include "playback/video_view.h"
#include "support/fake_media_player.h"

namespace lumeq {
namespace {

const std::string kStream = "http://127.0.0.1:8470/kanal1/index.m3u8";

class LateMediaPlayerTest : public testing::Test {
protected:
    LateMediaPlayerTest() {
        QObject::connect(&late, &MediaPlayer::playStateChange, [this](int state) { states.push_back(state); });
    }

    // What the player window's load step sends, then a volume and mute step.
    void loadStep() {
        late.setVolume(60);
        late.setUiMode("mini");
        late.setEnableContextMenu(false);
        late.setStretchToFit(true);
        late.setMute(-1);
        late.setVolume(55);
    }

    LateMediaPlayer late;
    test::FakeMediaPlayer real;
    std::vector<int> states;
};

TEST_F(LateMediaPlayerTest, BeforeTheEngineItAnswersNothingOpenAndKeepsWhatItWasTold) {
    loadStep();
    late.setUrl(kStream);
    EXPECT_EQ(late.playState(), Undefined);
    EXPECT_FALSE(late.hasVideo());
    EXPECT_EQ(late.currentMediaName(), std::nullopt);
    EXPECT_FALSE(late.setFullScreen(true));
    EXPECT_EQ(late.mute(), -1) << "a read right after a write sees it";
    late.setMute(0);
    EXPECT_EQ(late.mute(), 0);
    EXPECT_TRUE(states.empty());
}

TEST_F(LateMediaPlayerTest, TheEngineGetsEveryCommandHeldInOrderThenEachOneAsItComes) {
    loadStep();
    late.attach(real);
    EXPECT_EQ(real.calls, (std::vector<std::string>{"volume 60", "uiMode mini", "enableContextMenu 0",
                                                    "stretchToFit 1", "mute -1", "volume 55"}));
    late.setSkinCoversFrom(250);
    late.pause();
    EXPECT_EQ(real.skinCoversFrom, 250);
    EXPECT_EQ(real.calls.back(), "pause");

    // Reads come from the engine from now on.
    real.setReportedMute(0);
    real.setName("Kanal 1");
    real.setHasVideo(true);
    EXPECT_EQ(late.mute(), 0);
    EXPECT_EQ(late.currentMediaName(), "Kanal 1");
    EXPECT_TRUE(late.hasVideo());
    EXPECT_TRUE(late.setFullScreen(true));
    EXPECT_EQ(real.calls.back(), "fullScreen 1");
}

TEST_F(LateMediaPlayerTest, APickBeforeTheEngineExistsPlaysOnceItComes) {
    loadStep();
    late.setUrl(kStream);
    real.simulatePlayback({{kStream, "Kanal 1"}});
    std::vector<bool> videoChanges;
    QObject::connect(&late, &MediaPlayer::hasVideoChange, [&](bool video) { videoChanges.push_back(video); });

    late.attach(real);
    EXPECT_EQ(real.url, kStream);
    EXPECT_TRUE(QTest::qWaitFor([&] { return late.playState() == Playing; }, 5000));
    EXPECT_EQ(states, (std::vector<int>{Transitioning, Playing})) << "the engine's changes are the stand-in's";
    real.setHasVideo(true);
    EXPECT_EQ(videoChanges, std::vector<bool>{true});
}

// Whoever makes the engine learns of an address that waits for it, and only then.
TEST_F(LateMediaPlayerTest, AnAddressSentBeforeTheEngineSaysItWaits) {
    int waiting = 0;
    QObject::connect(&late, &LateMediaPlayer::addressWaiting, [&] { ++waiting; });
    loadStep();
    EXPECT_EQ(waiting, 0) << "only an address waits for the engine";
    late.setUrl(kStream);
    EXPECT_EQ(waiting, 1);
    late.attach(real);
    late.setUrl(kStream);
    EXPECT_EQ(waiting, 1) << "the engine is there";

    LateMediaPlayer failed;
    QObject::connect(&failed, &LateMediaPlayer::addressWaiting, [&] { ++waiting; });
    failed.fail();
    failed.setUrl(kStream);
    EXPECT_EQ(waiting, 1) << "no engine will come";
}

// The skin's bottom row lies over the video area: the picture keeps out of it
// from the first paint on, not only once the engine has come.
TEST_F(LateMediaPlayerTest, ThePicturesPlaceFollowsAtOnceBeforeTheEngine) {
    QWidget window;
    window.resize(300, 300);
    auto* frame = new VideoFrame(&window);
    frame->setGeometry(0, 0, 300, 284);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    LateMediaPlayer standIn(frame);
    ASSERT_GE(frame->view()->geometry().bottom(), 250) << "the picture starts over the whole area";
    standIn.setUiMode("mini");
    standIn.setSkinCoversFrom(250);
    EXPECT_LT(frame->view()->geometry().bottom(), 250);
    // The engine still gets them, for the rest of the run.
    standIn.attach(real);
    EXPECT_EQ(real.calls, std::vector<std::string>{"uiMode mini"});
    EXPECT_EQ(real.skinCoversFrom, 250);
}

TEST_F(LateMediaPlayerTest, WhenNoEngineCanComeAPickFailsToOpen) {
    loadStep();
    late.setUrl(kStream);
    late.fail();
    EXPECT_EQ(late.playState(), Ready);
    late.setUrl(kStream);
    EXPECT_EQ(states, std::vector<int>{Ready});

    // An engine offered afterwards is not taken.
    late.attach(real);
    EXPECT_TRUE(real.calls.empty());
    EXPECT_EQ(late.playState(), Ready);
}

TEST_F(LateMediaPlayerTest, NothingPickedBeforeAFailureStaysUndefinedUntilAPick) {
    late.fail();
    EXPECT_EQ(late.playState(), Undefined);
    late.setUrl(kStream);
    EXPECT_EQ(late.playState(), Ready);
}

}  // namespace
}  // namespace lumeq
