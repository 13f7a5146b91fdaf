// The playback controls with the real program and the real channel service: a
// click on a channel in the list page plays it, then the play, stop, volume, mute
// and close buttons act on it, all read back from the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "desktop.h"
#include "programs_service.h"
#include "running_player.h"
#include "skin_reading.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

using service::RunningService;

constexpr auto kStreamLimit = std::chrono::seconds(60);

// The first channel of the list page, "Lumeq Haber", relative to the list window:
// its row, and its red badge, which shows once the page is in.
constexpr QPoint kFirstChannelRow{104, 55};
constexpr QRect kFirstChannelBadge{11, 46, 28, 18};
const QColor kBadgeRed(200, 16, 46);
// The muted speaker.
const QColor kSpeakerRed(216, 40, 32);

class PlaybackControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        service_ = serviceOnTheProgramsPorts([](RunningService& service) { return service.waitUntilOnAir(); });
    }
    static void TearDownTestSuite() { service_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(service_) << "the channel service did not come up on the program's ports";
        ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
        // Nothing has played yet: the play button shows the play picture.
        const QImage start = program.playerShot();
        playLook_ = look(start, kPlay);
        bannerLook_ = look(start, kTitleLine);
    }

    QImage shot() const { return program.playerShot(); }

    // Playing: the play button shows something else than the play picture, and
    // the video area shows a picture.
    bool playing(const QImage& window) const {
        return look(window, kPlay) != playLook_ && pictureTop(window).has_value();
    }

    // Waits for the list page, clicks the first channel's row, waits until it plays.
    bool pickFirstChannel() {
        const bool pageIn = waitUntil(
            [&] { return pixelsNear(program.listShot(), kFirstChannelBadge, kBadgeRed, 30) > 100; }, kStreamLimit);
        if (!pageIn) {
            ADD_FAILURE() << "the list page never showed its channels";
            return false;
        }
        clickOn(program.listWindow(), kFirstChannelRow);
        program.parkPointer();
        return waitUntil([&] { return playing(shot()); }, kStreamLimit);
    }

    RunningPlayer program;
    QImage playLook_;
    QImage bannerLook_;

private:
    static std::unique_ptr<RunningService> service_;
};

std::unique_ptr<RunningService> PlaybackControls::service_;

TEST_F(PlaybackControls, AClickOnAChannelInTheListPlaysIt) {
    ASSERT_TRUE(pickFirstChannel()) << "the channel did not start playing";
    // The title line leaves the banner for the channel's name.
    EXPECT_TRUE(waitUntil([&] { return look(shot(), kTitleLine) != bannerLook_; }));
    program.saveShot(QStringLiteral("e2e-playing"));
}

TEST_F(PlaybackControls, ThePlayButtonPausesAndPlaysAgain) {
    ASSERT_TRUE(pickFirstChannel());
    const QImage playingShot = shot();
    const QImage pauseLook = look(playingShot, kPlay);
    const int playingTop = *pictureTop(playingShot);

    program.click(kPlay);
    EXPECT_TRUE(waitUntil([&] {
        const QImage s = shot();
        const std::optional<int> top = pictureTop(s);
        // Pausing takes 18 pixels off the video area's height, all of them below
        // the bottom bar: the picture stays where it was.
        return look(s, kPlay) == playLook_ && top && std::abs(*top - playingTop) <= 1;
    })) << "paused: no play picture, or the picture moved";
    program.saveShot(QStringLiteral("e2e-paused"));

    program.click(kPlay);
    EXPECT_TRUE(waitUntil([&] {
        const QImage s = shot();
        return look(s, kPlay) == pauseLook && pictureTop(s) == playingTop;
    })) << "playing again: no pause picture, or the picture moved";
}

TEST_F(PlaybackControls, StopShowsThePlayPictureAndThePlayButtonStartsAgain) {
    ASSERT_TRUE(pickFirstChannel());
    const QImage pauseLook = look(shot(), kPlay);

    program.click(kStop);
    EXPECT_TRUE(waitUntil([&] { return look(shot(), kPlay) == playLook_; })) << "stopped: no play picture";
    program.saveShot(QStringLiteral("e2e-stopped"));

    program.click(kPlay);
    EXPECT_TRUE(waitUntil([&] { return look(shot(), kPlay) == pauseLook && playing(shot()); }, kStreamLimit))
        << "the play button did not start the channel again";
}

TEST_F(PlaybackControls, VolumeDownActsOnThePressAndVolumeUpOnTheReleaseBetweenNothingAndFull) {
    ASSERT_TRUE(pickFirstChannel());
    const QImage start = shot();
    EXPECT_EQ(gaugeSegments(start), 3) << "the volume does not start at 60";
    const QImage minusRest = look(start, kVolumeDown);
    const QImage plusRest = look(start, kVolumeUp);

    // Down: the gauge loses its segment while the button is still held; at 0 it stays empty.
    for (const int expected : {2, 1, 0, 0}) {
        SCOPED_TRACE(expected);
        program.press(kVolumeDown);
        ASSERT_TRUE(waitUntil([&] { return look(shot(), kVolumeDown) != minusRest; })) << "no pressed picture";
        EXPECT_TRUE(waitUntil([&] { return gaugeSegments(shot()) == expected; }));
        program.release();
        program.parkPointer();
        ASSERT_TRUE(waitUntil([&] { return look(shot(), kVolumeDown) == minusRest; })) << "no rest picture";
    }
    program.saveShot(QStringLiteral("e2e-volume-min"));

    // Up: nothing changes while the button is held; the release adds a segment; at 100 it stays full.
    for (const int expected : {1, 2, 3, 4, 5, 5}) {
        SCOPED_TRACE(expected);
        const int before = gaugeSegments(shot());
        program.press(kVolumeUp);
        QImage held;
        ASSERT_TRUE(waitUntil([&] { return look(held = shot(), kVolumeUp) != plusRest; })) << "no pressed picture";
        EXPECT_EQ(gaugeSegments(held), before) << "the volume changed at the press";
        program.release();
        program.parkPointer();
        EXPECT_TRUE(waitUntil([&] {
            const QImage s = shot();
            return look(s, kVolumeUp) == plusRest && gaugeSegments(s) == expected;
        }));
    }
    program.saveShot(QStringLiteral("e2e-volume-max"));
}

TEST_F(PlaybackControls, TheMuteButtonShowsARedSpeakerUntilItIsPressedAgain) {
    ASSERT_TRUE(pickFirstChannel());
    const QImage soundLook = look(shot(), kMute);
    ASSERT_EQ(pixelsNear(soundLook, soundLook.rect(), kSpeakerRed, 40), 0);

    program.click(kMute);
    EXPECT_TRUE(waitUntil([&] {
        const QImage muted = look(shot(), kMute);
        return pixelsNear(muted, muted.rect(), kSpeakerRed, 40) > 10;
    })) << "no red speaker after muting";
    program.saveShot(QStringLiteral("e2e-muted"));

    program.click(kMute);
    EXPECT_TRUE(waitUntil([&] { return look(shot(), kMute) == soundLook; })) << "the speaker did not come back";
}

TEST_F(PlaybackControls, PressingCloseStopsPlaybackAndReleasingEndsTheProgram) {
    ASSERT_TRUE(pickFirstChannel());
    program.press(kClose);
    EXPECT_TRUE(waitUntil([&] { return look(shot(), kPlay) == playLook_; })) << "playback went on after the press";
    EXPECT_TRUE(program.running()) << "the program ended at the press";

    program.release();
    const std::optional<int> status = program.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end normally after the release";
    EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace lumeq::test
