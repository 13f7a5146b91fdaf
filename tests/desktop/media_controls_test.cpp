// The program's media controls as the desktop meets them (MPRIS on a private
// session bus): playerctl finds the player, reads what plays, pauses and plays
// it, sets its volume and ends it, with the skin following on the screen; and
// what no media key sends is refused or clamped.
#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QFile>
#include <QProcess>
#include <cmath>
#include <limits>

#include "desktop_session.h"
#include "mpris_client.h"
#include "skin_reading.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

using MediaControls = DesktopSession;

// Reads mpris:trackid from the player's metadata as an object path; if the key is absent, the path
// is empty.
QString trackId() { return metadata().value("mpris:trackid").value<QDBusObjectPath>().path(); }

TEST_F(MediaControls, PlayerctlFindsThePlayerWhichTellsWhoItIsAndWhatItCanDo) {
    start();
    EXPECT_TRUE(waitUntil([] { return playerctl({"--list-all"}).split('\n').contains("lumeq_live_tv"); }));
    EXPECT_EQ(property(kRootInterface, "Identity"), "Lumeq Live Tv");
    const QString entry = property(kRootInterface, "DesktopEntry").toString();
    EXPECT_TRUE(QFile::exists(QStringLiteral(LUMEQ_PACKAGING_DIR "/%1.desktop").arg(entry))) << entry.toStdString();
    // CanGoNext and CanGoPrevious can only be expected true after the wait below, once the list
    // page has told its channels.
    const std::pair<QString, bool> abilities[] = {
        {"CanQuit", true},        {"CanRaise", true},   {"HasTrackList", false}, {"CanControl", true},
        {"CanPlay", true},        {"CanPause", true},   {"CanSeek", false},      {"CanGoNext", true},
        {"CanGoPrevious", true}};
    // The list page tells its two channels once it has loaded.
    EXPECT_TRUE(waitUntil([] { return property(kPlayerInterface, "CanGoNext") == QVariant(true); }, std::chrono::seconds(60)));
    for (const auto& [name, able] : abilities) {
        // HasTrackList, CanQuit and CanRaise belong to the root interface, and every other ability
        // to the player interface.
        const QString interface = name == "CanQuit" || name == "CanRaise" || name == "HasTrackList"
                                      ? kRootInterface
                                      : kPlayerInterface;
        EXPECT_EQ(property(interface, name), QVariant(able)) << name.toStdString();
    }
    EXPECT_EQ(playerctl({"status"}), "Stopped");
    // With nothing played yet, the track id is the MPRIS no-track path.
    EXPECT_EQ(trackId(), "/org/mpris/MediaPlayer2/TrackList/NoTrack");
}

TEST_F(MediaControls, ReadsAPlayingChannelAndPausesAndPlaysItAsTheSkinsButtonsDo) {
    start();
    // The log starts before play, so the PlaybackStatus and title changes sent while the channel
    // opens are caught.
    PropertiesChangedLog told;
    ASSERT_TRUE(told.listening());
    ASSERT_TRUE(play(Channel::Tv)) << "the desktop never saw the channel play under its name";
    EXPECT_TRUE(trackId().startsWith("/tv/lumeq/livetv/track/")) << trackId().toStdString();
    EXPECT_TRUE(waitUntil([&] { return told.told("PlaybackStatus", "Playing"); }));
    EXPECT_TRUE(waitUntil([&] { return told.toldTitle(DesktopChannels::kTvName); }));
    EXPECT_FALSE(playButtonShowsPlay()) << "playing: the pause picture";

    playerctl({"pause"});
    EXPECT_TRUE(playerctlSays({"status"}, "Paused"));
    EXPECT_TRUE(waitUntil([&] { return playButtonShowsPlay(); })) << "paused: the play picture";
    // Pause and play are each sent twice to show that they set a state rather than toggle it; only
    // play-pause toggles.
    playerctl({"pause"});
    EXPECT_TRUE(playerctlSays({"status"}, "Paused")) << "a second pause does not play";

    playerctl({"play"});
    EXPECT_TRUE(playerctlSays({"status"}, "Playing"));
    EXPECT_TRUE(waitUntil([&] { return !playButtonShowsPlay(); }));
    playerctl({"play"});
    EXPECT_TRUE(playerctlSays({"status"}, "Playing")) << "a second play does not pause";

    playerctl({"play-pause"});
    EXPECT_TRUE(playerctlSays({"status"}, "Paused"));
    playerctl({"play-pause"});
    EXPECT_TRUE(playerctlSays({"status"}, "Playing"));

    playerctl({"stop"});
    EXPECT_TRUE(playerctlSays({"status"}, "Stopped"));
    EXPECT_TRUE(waitUntil([&] { return playButtonShowsPlay(); })) << "stopped: the play picture";
    // The log keeps every change since it started, so this Paused may be the one told by the
    // earlier pause.
    EXPECT_TRUE(waitUntil([&] { return told.told("PlaybackStatus", "Paused"); }));
    EXPECT_TRUE(waitUntil([&] { return told.told("PlaybackStatus", "Stopped"); }));

    playerctl({"play"});
    // Play after stop has to open the stream anew, hence the minute's wait.
    EXPECT_TRUE(waitUntil([] { return playerctl({"status"}) == "Playing"; }, std::chrono::seconds(60)))
        << "play opens the channel again";
}

TEST_F(MediaControls, NextAndPreviousGoThroughTheListsChannelsAsPageDownAndPageUpDo) {
    PropertiesChangedLog told;  // from before the start: the list page may tell its channels at once
    ASSERT_TRUE(told.listening());
    start();
    ASSERT_TRUE(waitUntil([&] { return told.told("CanGoNext", true) && told.told("CanGoPrevious", true); },
                          std::chrono::seconds(60)))
        << "the desktop was never told the list has channels to go between";
    // Traced through the page's script: from no pick, next goes to the first link (TV). Then it
    // goes to index 1 (radio), then to (1 + 1 + 2) % 2 = 0 (TV) round the end. Previous then gives
    // (0 - 1 + 2) % 2 = 1 (radio).
    const std::pair<const char*, QString> steps[] = {
        {"next", DesktopChannels::kTvName},       // from none, the first
        {"next", DesktopChannels::kRadioName},
        {"next", DesktopChannels::kTvName},       // round the end
        {"previous", DesktopChannels::kRadioName},
    };
    for (const auto& [command, name] : steps) {
        SCOPED_TRACE(command);
        playerctl({command});
        // Each step waits for both Playing and the expected title, because opening a stream can
        // take most of the minute.
        EXPECT_TRUE(waitUntil([&] { return playerctl({"status"}) == "Playing" && playerctl({"metadata", "xesam:title"}) == name; },
                              std::chrono::seconds(60)))
            << playerctl({"metadata", "xesam:title"}).toStdString();
    }
}

TEST_F(MediaControls, VolumeFromTheDesktopMovesTheGaugeAndTheSkinsStepsAreToldBack) {
    start();
    EXPECT_TRUE(gaugeShows(3));
    // The gauge starts at 3 of its 5 segments, and the volume reads 0.6.
    EXPECT_EQ(property(kPlayerInterface, "Volume"), QVariant(0.6));
    struct Case {
        const char* set;
        int segments;
        double volume;
    } cases[] = {{"0.2", 1, 0.2}, {"1", 5, 1.0}, {"0.5", 3, 0.6}, {"0.05", 0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        playerctl({"volume", c.set});
        EXPECT_TRUE(gaugeShows(c.segments));
        EXPECT_EQ(property(kPlayerInterface, "Volume"), QVariant(c.volume));
    }

    // The log starts only after the desktop's own sets, so only the skin's step can satisfy the
    // wait below.
    PropertiesChangedLog told;
    ASSERT_TRUE(told.listening());
    // The last case left the gauge empty, so one click up gives 1 segment, told back as 0.2.
    program->click(kVolumeUp);
    EXPECT_TRUE(gaugeShows(1));
    EXPECT_TRUE(waitUntil([&] { return told.told("Volume", 0.2); })) << "the skin's step was not told";
    EXPECT_EQ(property(kPlayerInterface, "Volume"), QVariant(0.2));
}

TEST_F(MediaControls, WhatNoMediaKeySendsIsRefusedOrClamped) {
    start();
    struct Case {
        const char* name;
        QVariant value;
        bool accepted;
        int segments;
    } cases[] = {
        {"far below nothing", -5.0, true, 0},
        {"far above full", 7.0, true, 5},
        {"not a number", std::nan(""), true, 5},
        {"minus infinity", -std::numeric_limits<double>::infinity(), true, 0},
        {"a text", QStringLiteral("yüksek"), false, 0},
        // The bus library turns what converts into a number; the level then
        // goes through the same refusal and clamping.
        {"a text that reads as not a number", QStringLiteral("nan"), true, 0},
        {"a whole number", 1, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDBusMessage answer = setProperty(kPlayerInterface, "Volume", c.value);
        EXPECT_EQ(answer.type() == QDBusMessage::ReplyMessage, c.accepted) << answer.errorMessage().toStdString();
        EXPECT_TRUE(gaugeShows(c.segments));
        // Whatever was sent, the volume read back is the shown segments over five.
        EXPECT_EQ(property(kPlayerInterface, "Volume"), QVariant(c.segments / 5.0));
    }

    // Setting PlaybackStatus, calling OpenUri, and calling Seek, Play or Next with arguments they
    // do not take all get error replies. SetPosition with a track path and position -1 gets a
    // plain reply. Afterwards the program must still be running with nothing opened.
    EXPECT_EQ(setProperty(kPlayerInterface, "PlaybackStatus", "Playing").type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(call(kPlayerInterface, "OpenUri", {"file:///etc/passwd"}).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(call(kPlayerInterface, "Seek", {"ileri"}).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(call(kPlayerInterface, "Play", {42}).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(call(kPlayerInterface, "Next", {"ileri"}).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(call(kPlayerInterface, "SetPosition",
                   {QVariant::fromValue(QDBusObjectPath("/tv/lumeq/livetv/track/0")), qlonglong(-1)})
                  .type(),
              QDBusMessage::ReplyMessage);

    EXPECT_TRUE(program->running());
    EXPECT_EQ(playerctl({"status"}), "Stopped") << "nothing was opened from the bus";
}

TEST_F(MediaControls, RaiseBringsTheMinimisedWindowsBack) {
    start();
    program->click(kMinimise);
    // Minimising the player makes it unviewable; Raise must bring back both windows and make the
    // player the active one.
    ASSERT_TRUE(waitUntil([&] { return !isViewable(program->playerWindow()); }));
    EXPECT_EQ(call(kRootInterface, "Raise").type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(waitUntil([&] { return isViewable(program->playerWindow()) && isViewable(program->listWindow()); }));
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == program->playerWindow(); }));
}

TEST_F(MediaControls, QuitAnswersThenEndsTheProgramWithStatusZero) {
    start();
    ASSERT_TRUE(play(Channel::Tv));
    QProcess send;
    // With --print-reply, dbus-send waits for the answer, so its exit code of 0 shows that Quit
    // replied before the program ended.
    send.start("dbus-send", {"--session", "--print-reply", "--dest=" + kMprisName, kMprisPath,
                             kRootInterface + ".Quit"});
    ASSERT_TRUE(send.waitForFinished(20000));
    EXPECT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
    EXPECT_EQ(program->waitForExit(), 0);
    // An empty --list-all answer means no MPRIS player is left on the bus.
    EXPECT_TRUE(playerctlSays({"--list-all"}, "")) << "the player stayed on the bus";
}

// Media keys bound in a window manager most often run dbus-send without --print-reply,
// which sends the call as a signal to the player; a call may also say it wants no answer.
TEST_F(MediaControls, PlayPauseStopAndQuitActHoweverTheCallIsSent) {
    const struct {
        const char* name;
        QStringList how;
    } forms[] = {
        {"a call that wants its answer", {"--print-reply"}},
        {"a call that wants no answer", {"--type=method_call"}},
        {"dbus-send's own way, a signal", {}},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        // Each form starts its own program, because the Quit at the end of each round ends the one
        // before.
        start();
        ASSERT_TRUE(play(Channel::Tv)) << "the desktop never saw the channel play under its name";
        // The same PlayPause is sent twice to show that it toggles under every form of sending.
        ASSERT_TRUE(dbusSend(form.how, kPlayerInterface, "PlayPause"));
        EXPECT_TRUE(playerctlSays({"status"}, "Paused"));
        EXPECT_TRUE(waitUntil([&] { return playButtonShowsPlay(); })) << "paused: the play picture";
        ASSERT_TRUE(dbusSend(form.how, kPlayerInterface, "PlayPause"));
        EXPECT_TRUE(playerctlSays({"status"}, "Playing"));
        ASSERT_TRUE(dbusSend(form.how, kPlayerInterface, "Stop"));
        EXPECT_TRUE(playerctlSays({"status"}, "Stopped"));
        ASSERT_TRUE(dbusSend(form.how, kRootInterface, "Quit"));
        EXPECT_EQ(program->waitForExit(), 0);
        EXPECT_TRUE(playerctlSays({"--list-all"}, "")) << "the player stayed on the bus";
    }
}

}  // namespace
}  // namespace lumeq::test
