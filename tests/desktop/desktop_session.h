#pragma once
// The real program on the test display and the test's private session bus,
// with the two loopback channels to play.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "desktop_channels.h"
#include "running_player.h"

namespace lumeq::test {

class DesktopSession : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // Starts the program and waits for its windows; a test failure when it does not show.
    void start(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
    // Picks the channel in the list page and waits until the desktop is told it plays.
    bool play(Channel channel);
    // The play button as the screen shows it, against its look at the start.
    bool playButtonShowsPlay() const;
    bool gaugeShows(int segments) const;

    std::unique_ptr<RunningPlayer> program;
    static DesktopChannels* channels;

private:
    QImage playLook_;
};

// Runs the event loop until playerctl's answer to the arguments is the text.
bool playerctlSays(const QStringList& args, const QString& answer);

}  // namespace lumeq::test
