// The screen kept on while the real program plays a picture: through the
// desktop's org.freedesktop.ScreenSaver where the session has one (a fake here,
// recording what it is asked), else through the X server's screen saver,
// watched with a short idle time on the test display.
#include <gtest/gtest.h>

#include "desktop_session.h"
#include "fake_screen_saver_service.h"
#include "mpris_client.h"
#include "skin_reading.h"
#include "support/x11_tools.h"
#include "x_screen_saver_watch.h"

namespace lumeq::test {
namespace {

// Each test gets a fresh XScreenSaverWatch, so the X server's short idle time holds only for that
// test.
class ScreenKeptOn : public DesktopSession {
protected:
    // Without a working watch, a held screen could not be told apart from one that was never idle.
    void SetUp() override { ASSERT_TRUE(watch.ready()) << "no X screen saver to watch"; }
    XScreenSaverWatch watch;
};

TEST_F(ScreenKeptOn, TheDesktopsServiceHoldsItWhileTheTvPlaysNotWhilePausedStoppedOrOnTheRadio) {
    // The fake is put on the bus before start(), so the service exists when the program launches.
    FakeScreenSaverService desktop;
    ASSERT_TRUE(desktop.onTheBus());
    start();
    ASSERT_TRUE(play(Channel::Tv));
    // held() == 1 means exactly one inhibit is outstanding.
    ASSERT_TRUE(waitUntil([&] { return desktop.held() == 1; })) << "no inhibit while the TV plays";
    EXPECT_EQ(desktop.inhibits.front().application, "Lumeq Live Tv");
    EXPECT_EQ(desktop.inhibits.front().reason, "Yayın izleniyor");
    // While the desktop's service holds the screen on, the X saver must still come on, which shows
    // the program uses only one hold.
    watch.wake();
    EXPECT_TRUE(watch.comesOn()) << "the X server was held off too: two holds at once";
    // Woken again so the saver is off before the next steps.
    watch.wake();

    // playerctl reaches the program through MPRIS, as a media key would.
    playerctl({"pause"});
    EXPECT_TRUE(waitUntil([&] { return desktop.held() == 0; })) << "held while paused";
    playerctl({"play"});
    EXPECT_TRUE(waitUntil([&] { return desktop.held() == 1; })) << "not held again on play";
    playerctl({"stop"});
    EXPECT_TRUE(waitUntil([&] { return desktop.held() == 0; })) << "held while stopped";

    // Counting first catches an inhibit sent during radio playback even if it is released before
    // the wait ends.
    const std::size_t inhibitsBeforeRadio = desktop.inhibits.size();
    ASSERT_TRUE(play(Channel::Radio));
    // This wait must run the full three seconds and find no hold.
    EXPECT_FALSE(waitUntil([&] { return desktop.held() != 0; }, std::chrono::seconds(3))) << "held for sound alone";
    EXPECT_EQ(desktop.inhibits.size(), inhibitsBeforeRadio);

    ASSERT_TRUE(play(Channel::Tv));
    ASSERT_TRUE(waitUntil([&] { return desktop.held() == 1; }));
    program->click(kClose);
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_TRUE(waitUntil([&] { return desktop.held() == 0; })) << "still held after the end";
    // mostHeld of 1 means two holds never stood at once.
    EXPECT_EQ(desktop.mostHeld, 1u);
    // Every inhibit was matched by an uninhibit.
    EXPECT_EQ(desktop.unInhibits.size(), desktop.inhibits.size());
}

TEST_F(ScreenKeptOn, WithoutTheDesktopsServiceTheXScreenSaverIsSuspendedWhileTheTvPlays) {
    start();
    ASSERT_TRUE(play(Channel::Tv));
    watch.wake();
    EXPECT_FALSE(watch.comesOn()) << "the screen saver came on while the TV played";

    playerctl({"pause"});
    EXPECT_TRUE(watch.comesOn()) << "still held off while paused";
    watch.wake();
    playerctl({"play"});
    // Waiting for Playing before the wake keeps the saver from coming on before playback resumes.
    ASSERT_TRUE(playerctlSays({"status"}, "Playing"));
    watch.wake();
    EXPECT_FALSE(watch.comesOn()) << "not held off again on play";

    ASSERT_TRUE(play(Channel::Radio));
    watch.wake();
    EXPECT_TRUE(watch.comesOn()) << "held off for sound alone";
    watch.wake();
    // A missing service is normal, so it must not show in the program's output.
    EXPECT_FALSE(program->output().contains("ScreenSaver")) << "the missing service was reported";
}

TEST_F(ScreenKeptOn, WhenTheDesktopsServiceGoesAwayTheXServerTakesOver) {
    FakeScreenSaverService desktop;
    start();
    ASSERT_TRUE(play(Channel::Tv));
    ASSERT_TRUE(waitUntil([&] { return desktop.held() == 1; }));

    // The service leaves the bus while the program is holding through it.
    desktop.leave();
    watch.wake();
    EXPECT_FALSE(watch.comesOn()) << "nothing held the screen on after the desktop's service went";
    playerctl({"pause"});
    EXPECT_TRUE(watch.comesOn()) << "still held off while paused";
    EXPECT_TRUE(program->running());
}

TEST_F(ScreenKeptOn, WithoutASessionBusThePlayerRunsAsBeforeAndSaysNothingOfIt) {
    QProcessEnvironment noBus = QProcessEnvironment::systemEnvironment();
    // Without this address the program cannot reach any session bus.
    noBus.remove("DBUS_SESSION_BUS_ADDRESS");
    start(noBus);
    // An empty status means no player registered on the test's bus.
    EXPECT_EQ(playerctl({"status"}), "") << "a player on the test's bus";
    ASSERT_TRUE(channels->pick(*program, Channel::Tv));
    // Playback is judged from the screen, allowing up to 60 seconds for the stream to start.
    EXPECT_TRUE(waitUntil([&] { return !playButtonShowsPlay() && pictureTop(program->playerShot()); },
                          std::chrono::seconds(60)))
        << "the TV did not play";
    watch.wake();
    EXPECT_FALSE(watch.comesOn()) << "the screen saver came on while the TV played";

    program->click(kClose);
    EXPECT_EQ(program->waitForExit(), 0);
    for (const char* word : {"DBus", "D-Bus", "ScreenSaver", "mpris"})
        EXPECT_FALSE(program->output().contains(word, Qt::CaseInsensitive)) << word;
}

}  // namespace
}  // namespace lumeq::test
