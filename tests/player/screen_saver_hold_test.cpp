// When the screen is kept on: a picture playing, over a fake engine and a
// screen saver that records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/screen_saver_hold.h"
#include "support/fake_media_player.h"

namespace lumeq::test {
namespace {

// Records the calls, and fails a test that asks for a second inhibit before
// releasing the first, or releases what it does not hold.
struct RecordingScreenSaver : ScreenSaver {
    void inhibit() override {
        EXPECT_FALSE(held) << "a second inhibit";
        held = true;
        calls.push_back("inhibit");
    }
    void release() override {
        EXPECT_TRUE(held) << "released without an inhibit";
        held = false;
        calls.push_back("release");
    }
    bool held = false;
    std::vector<std::string> calls;
};

struct HoldCase {
    int state;
    bool video;
    bool held;
};

TEST(ScreenSaverHold, HeldOnlyWhileAPicturePlaysOrWaitsForDataInTheMiddle) {
    const HoldCase cases[] = {
        {Playing, true, true},        {Buffering, true, true},     {Playing, false, false},
        {Buffering, false, false},    {Paused, true, false},       {Stopped, true, false},
        {MediaEnded, true, false},    {Ready, true, false},        {Reconnecting, true, false},
        {Transitioning, true, false}, {Undefined, true, false},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.video ? " with" : " without") << " video");
        FakeMediaPlayer media;
        RecordingScreenSaver saver;
        ScreenSaverHold hold(media, saver);
        media.setHasVideo(c.video);
        media.enterState(c.state);
        EXPECT_EQ(saver.held, c.held);
        EXPECT_EQ(hold.held(), c.held);
    }
}

TEST(ScreenSaverHold, FollowsAChannelThroughPauseStopRadioAndTheEnd) {
    FakeMediaPlayer media;
    RecordingScreenSaver saver;
    ScreenSaverHold hold(media, saver);
    EXPECT_TRUE(saver.calls.empty()) << "nothing plays at the start";

    media.setHasVideo(true);
    media.enterState(Transitioning);
    media.enterState(Playing);
    media.enterState(Buffering);  // a stall keeps the hold
    media.enterState(Playing);
    media.enterState(Paused);
    media.enterState(Playing);
    media.enterState(Stopped);
    EXPECT_EQ(saver.calls, (std::vector<std::string>{"inhibit", "release", "inhibit", "release"}));

    saver.calls.clear();
    media.setHasVideo(false);  // a radio station
    media.enterState(Playing);
    EXPECT_TRUE(saver.calls.empty());
    media.setHasVideo(true);  // its track list grew a picture
    EXPECT_EQ(saver.calls, std::vector<std::string>{"inhibit"});

    hold.end();
    media.enterState(Paused);
    media.enterState(Playing);
    EXPECT_EQ(saver.calls, (std::vector<std::string>{"inhibit", "release"})) << "nothing after the end";
}

TEST(ScreenSaverHold, LetsGoWhenItGoes) {
    FakeMediaPlayer media;
    RecordingScreenSaver saver;
    {
        ScreenSaverHold hold(media, saver);
        media.setHasVideo(true);
        media.enterState(Playing);
    }
    EXPECT_FALSE(saver.held);
    media.enterState(Paused);
    media.enterState(Playing);
    EXPECT_FALSE(saver.held) << "a hold that is gone follows nothing";
}

}  // namespace
}  // namespace lumeq::test
