// What the desktop's media controls read of the player and do to it, over a
// fake engine: the same as the skin shows and its buttons do.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/desktop_media_controls.h"
#include "player_fixture.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

struct Desktop : PlayerFixture {
    // Loading the form makes engine calls of its own; clearing the log afterwards means each later
    // comparison or emptiness check sees only what the test's own key, click or call did.
    Desktop() {
        EXPECT_TRUE(form.load());
        media.calls.clear();
    }
    // The engine in a state, the play button showing what the state shows.
    void inState(int state) { media.enterState(state); }
    // A click is a press followed by a release, the pair the skin's buttons get from the mouse;
    // the key cases compare the desktop keys against exactly this.
    void click(SkinButton& b) { b.mouseDown(); b.mouseUp(); }

    // Counts calls of the callback handed to the controls; one raise() must leave it at 1.
    int raised = 0;
    // Declared after raised, so the counter already holds 0 when the controls are built with the
    // lambda that increments it.
    DesktopMediaControls controls{form, m, [this] { ++raised; }};
};

struct StatusCase {
    int state;
    const char* status;
};

TEST(DesktopMediaControls, PlaybackStatusIsWhatThePlayButtonShows) {
    // Only Paused and Playing have a status of their own; every other state, Buffering and
    // Reconnecting included, reads as "Stopped".
    const StatusCase cases[] = {{Undefined, "Stopped"}, {Stopped, "Stopped"},       {Paused, "Paused"},
                                {Playing, "Playing"},   {Buffering, "Stopped"},     {MediaEnded, "Stopped"},
                                {Transitioning, "Stopped"}, {Ready, "Stopped"},     {Reconnecting, "Stopped"}};
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.state);
        // A fresh fixture for each case, so no state or call carries over from the one before.
        Desktop f;
        f.inState(c.state);
        // Read straight after the state change, with no timer tick in between.
        EXPECT_EQ(f.controls.seen().playbackStatus, c.status);
    }
}

// Each desktop key against a click on the skin's button in a twin player: the
// same engine calls and the same picture left on the button, or nothing at all
// where the key must not turn the play state the wrong way.
enum class Key { PlayPause, Play, Pause, Stop };

struct KeyCase {
    const char* name;
    int state;
    Key key;
    // False means the key must make no engine call and leave the play button's picture as it was.
    bool actsAsAClick;
};

TEST(DesktopMediaControls, KeysActExactlyAsTheSkinsButtonsOrNotAtAll) {
    const KeyCase cases[] = {
        {"play-pause while playing", Playing, Key::PlayPause, true},
        {"play-pause while paused", Paused, Key::PlayPause, true},
        {"play-pause while stopped", Stopped, Key::PlayPause, true},
        {"play while paused", Paused, Key::Play, true},
        {"play while stopped", Stopped, Key::Play, true},
        {"play after a failed stream", Ready, Key::Play, true},
        {"play while playing", Playing, Key::Play, false},
        {"pause while playing", Playing, Key::Pause, true},
        {"pause while paused", Paused, Key::Pause, false},
        {"pause while stopped", Stopped, Key::Pause, false},
        {"pause while buffering", Buffering, Key::Pause, false},
        {"stop while playing", Playing, Key::Stop, true},
        {"stop while paused", Paused, Key::Stop, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two separate players in the same state with empty call logs: one gets the desktop key,
        // the other a click on the matching skin button.
        Desktop byKey, byClick;
        byKey.inState(c.state);
        byClick.inState(c.state);
        // Kept for the branch where the key must do nothing.
        const QPixmap before = byKey.form.buton_play.picture();
        // Stop is matched against buton_stop; every other key against buton_play, including Play
        // and Pause, which have no button of their own.
        SkinButton& button = c.key == Key::Stop ? byClick.form.buton_stop : byClick.form.buton_play;
        switch (c.key) {
        case Key::PlayPause: byKey.controls.playPause(); break;
        case Key::Play: byKey.controls.play(); break;
        case Key::Pause: byKey.controls.pause(); break;
        case Key::Stop: byKey.controls.stop(); break;
        }
        if (c.actsAsAClick) {
            byClick.click(button);
            EXPECT_EQ(byKey.media.calls, byClick.media.calls);
            // cacheKey equal means both buttons hold the same pixmap, not merely one with equal
            // pixels.
            EXPECT_EQ(byKey.form.buton_play.picture().cacheKey(), byClick.form.buton_play.picture().cacheKey());
            EXPECT_EQ(byKey.form.buton_stop.picture().cacheKey(), byClick.form.buton_stop.picture().cacheKey());
        } else {
            // For example, play while playing must not pause: no call at all, so Play is never a
            // toggle.
            EXPECT_TRUE(byKey.media.calls.empty());
            EXPECT_EQ(byKey.form.buton_play.picture().cacheKey(), before.cacheKey());
        }
    }
}

TEST(DesktopMediaControls, PauseAndPlayFollowThePlayStateThroughTheButtonsPicture) {
    Desktop f;
    f.media.simulatePlayback({{"http://127.0.0.1:1/kanal1.ts", "kanal1"}});
    f.media.setUrl("http://127.0.0.1:1/kanal1.ts");
    // The fake engine plays the address it was told to simulate; the test waits until it reports
    // Playing before touching the keys.
    ASSERT_TRUE(waitUntil([&] { return f.media.playState() == Playing; }));
    // While playing the button shows buton_play_3; paused or stopped it shows play.
    EXPECT_TRUE(f.form.buton_play.shows(f.pictures.buton_play_3));

    f.controls.pause();
    EXPECT_EQ(f.controls.seen().playbackStatus, "Paused");
    EXPECT_TRUE(f.form.buton_play.shows(f.pictures.play));
    f.controls.pause();  // twice: still paused, not playing again
    EXPECT_EQ(f.controls.seen().playbackStatus, "Paused");

    f.controls.play();
    EXPECT_EQ(f.controls.seen().playbackStatus, "Playing");
    EXPECT_TRUE(f.form.buton_play.shows(f.pictures.buton_play_3));
    // A second play keeps Playing rather than pausing.
    f.controls.play();
    EXPECT_EQ(f.controls.seen().playbackStatus, "Playing");

    // Stop also puts the play picture back.
    f.controls.stop();
    EXPECT_EQ(f.controls.seen().playbackStatus, "Stopped");
    EXPECT_TRUE(f.form.buton_play.shows(f.pictures.play));
}

TEST(DesktopMediaControls, TitleIsTheNameTheTitleLineShowsAndNothingForTheBanner) {
    Desktop f;
    // The title follows the title line, which only timer1Timer ticks update.
    EXPECT_EQ(f.controls.seen().title, "") << "before the first tick";
    f.form.timer1Timer();
    EXPECT_EQ(f.controls.seen().title, "") << "no name: the banner";

    f.media.setName("Canlı Kanal");
    // setName alone changes nothing; the name shows from the next tick on.
    EXPECT_EQ(f.controls.seen().title, "") << "the title line has not taken the name yet";
    f.form.timer1Timer();
    EXPECT_EQ(f.controls.seen().title, "Canlı Kanal");
    f.form.timer1Timer();
    EXPECT_EQ(f.controls.seen().title, "Canlı Kanal") << "scrolling, the name stays";

    // An unreadable name gives the banner again, which reads as an empty title.
    f.media.setName(std::nullopt);  // the name cannot be read: the banner
    f.form.timer1Timer();
    EXPECT_EQ(f.controls.seen().title, "");
    f.media.setName("Haber");
    f.form.timer1Timer();
    EXPECT_EQ(f.controls.seen().title, "Haber");
}

struct VolumeCase {
    double level;
    int volume;
};

TEST(DesktopMediaControls, VolumeGoesToTheNearestStepClampedAndTheGaugeFollows) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Levels go to the nearest step of 20 and are clamped to 0..100: 0.29 gives 20, 0.31 gives 40,
    // 0.49 gives 40, 0.5 (halfway) gives 60, 0.95 gives 100, and both infinities are clamped.
    const VolumeCase cases[] = {{0.0, 0},   {0.2, 20},  {0.29, 20}, {0.31, 40},   {0.5, 60},  {0.49, 40},
                                {0.6, 60},  {1.0, 100}, {-5, 0},    {7, 100},     {kInf, 100}, {-kInf, 0},
                                {-0.0, 0},  {0.95, 100}};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.level);
        Desktop f;
        f.controls.setVolume(c.level);
        EXPECT_EQ(f.m.volume, c.volume);
        EXPECT_EQ(f.media.volume(), c.volume);
        // The gauge is volume/100 of 31 wide, so 60 gives 18.6 and 20 gives 6.2.
        EXPECT_DOUBLE_EQ(f.form.ses_gosterge.width(), c.volume / 100.0 * 31);
        // The level read back is the step, not the level given: 0.29 reads back as 0.2.
        EXPECT_DOUBLE_EQ(f.controls.seen().volume, c.volume / 100.0);
    }
}

TEST(DesktopMediaControls, VolumeThatIsNotANumberChangesNothing) {
    Desktop f;
    // NaN is neither clamped nor rounded: the volume stays at its start value of 60, with no
    // engine call, and the gauge stays at 0.6 * 31 = 18.6.
    f.controls.setVolume(std::nan(""));
    EXPECT_EQ(f.m.volume, 60);
    EXPECT_TRUE(f.media.calls.empty());
    EXPECT_DOUBLE_EQ(f.form.ses_gosterge.width(), 18.6);
}

TEST(DesktopMediaControls, VolumeSetWithTheSkinIsSeen) {
    Desktop f;
    // Each skin click moves by one step of 20: from 60, buton_eksi gives 40 and two clicks of
    // buton_arti then give 80.
    f.click(f.form.buton_eksi);
    EXPECT_DOUBLE_EQ(f.controls.seen().volume, 0.4);
    f.click(f.form.buton_arti);
    f.click(f.form.buton_arti);
    EXPECT_DOUBLE_EQ(f.controls.seen().volume, 0.8);
}

TEST(DesktopMediaControls, ChangedPropertiesNameEveryDifferenceAndNothingElse) {
    using Seen = DesktopMediaControls::Seen;
    const Seen base{"Playing", "Kanal", 0.6};
    struct Case {
        Seen after;
        QStringList changed;
    } cases[] = {
        {base, {}},
        {{"Paused", "Kanal", 0.6}, {"PlaybackStatus"}},
        {{"Playing", "Haber", 0.6}, {"Metadata"}},
        {{"Playing", "", 0.6}, {"Metadata"}},
        {{"Playing", "Kanal", 0.8}, {"Volume"}},
        {{"Stopped", "", 0.0}, {"PlaybackStatus", "Metadata", "Volume"}},
    };
    // The names come in a fixed order: PlaybackStatus, Metadata (for a title change, an emptied
    // title included), then Volume. Equal snapshots give an empty list.
    for (const Case& c : cases) EXPECT_EQ(DesktopMediaControls::changedProperties(base, c.after), c.changed);
}

TEST(DesktopMediaControls, QuitIsTheCloseButtonAndRaiseBringsTheWindowsForward) {
    Desktop f;
    f.inState(Playing);
    // raise only calls the callback; the process keeps running.
    f.controls.raise();
    EXPECT_EQ(f.raised, 1);
    EXPECT_FALSE(f.process.ended);
    f.controls.quit();
    // Quit makes a single stop call on the engine and ends the process, as the close button does.
    EXPECT_EQ(f.media.calls, std::vector<std::string>{"stop"});
    EXPECT_TRUE(f.process.ended);
}

}  // namespace
}  // namespace lumeq::test
