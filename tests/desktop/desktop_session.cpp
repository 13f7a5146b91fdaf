/*
 * Shares one set of channels across the whole suite and gives each start() its own running
 * program. start() must come first: it checks that the channels were made, launches the program,
 * and records how the play button looks, which playButtonShowsPlay() compares against later.
 * play() clicks a channel and then polls playerctl until the desktop reports Playing with the
 * channel's name as the title.
 */
#include "desktop_session.h"

#include "mpris_client.h"
#include "skin_reading.h"
#include "support/x11_tools.h"

namespace lumeq::test {

namespace {
constexpr auto kStreamLimit = std::chrono::seconds(60);
}  // namespace

DesktopChannels* DesktopSession::channels = nullptr;

// Created before the suite's first test and deleted after its last, so the streams and the server
// are built only once.
void DesktopSession::SetUpTestSuite() { channels = new DesktopChannels; }

void DesktopSession::TearDownTestSuite() {
    delete channels;
    channels = nullptr;
}

void DesktopSession::start(QProcessEnvironment environment) {
    ASSERT_TRUE(channels->ready()) << channels->error().toStdString();
    program = std::make_unique<RunningPlayer>(std::move(environment));
    ASSERT_TRUE(program->waitForWindows()) << "the program never showed its two windows";
    // Taken as soon as the windows show, before anything plays, so it is the play picture.
    playLook_ = look(program->playerShot(), kPlay);
}

bool DesktopSession::play(Channel channel) {
    if (!channels->pick(*program, channel)) {
        ADD_FAILURE() << "the list page never showed its channels";
        return false;
    }
    const QString name = channel == Channel::Tv ? DesktopChannels::kTvName : DesktopChannels::kRadioName;
    return waitUntil(
        [&] { return playerctl({"status"}) == "Playing" && playerctl({"metadata", "xesam:title"}) == name; },
        kStreamLimit);
}

bool DesktopSession::playButtonShowsPlay() const { return look(program->playerShot(), kPlay) == playLook_; }

bool DesktopSession::gaugeShows(int segments) const {
    return waitUntil([&] { return gaugeSegments(program->playerShot()) == segments; });
}

bool playerctlSays(const QStringList& args, const QString& answer) {
    return waitUntil([&] { return playerctl(args) == answer; });
}

}  // namespace lumeq::test
