// The real program coming up on the test display: both windows at their docked
// place from the moment they are first mapped, and in a Wayland session through
// the X server still, where the windows can dock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <map>
#include <vector>

#include "desktop.h"
#include "running_player.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

const QString kCaption = QStringLiteral("^Lumeq Live Tv$");
const QString kOutOfTaskBar = QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR");
// The list window jumped in about one start of three.
constexpr int kStarts = 6;
// Samples taken once the program is drawn, while a late jump could still come.
constexpr int kSamplesAfterDrawn = 15;

bool docked(const QRect& player, const QRect& list) {
    return std::abs(list.left() - (player.left() + kDockedOffset)) <= 1 && list.top() == player.top();
}

// Every place each of the program's windows was seen at, from its first map on.
using Sightings = std::map<QString, std::vector<QRect>>;

void lookAtWindows(const RunningPlayer& program, Sightings& seen) {
    for (const QString& w : visibleWindows(kCaption, program.pid())) seen[w].push_back(windowGeometry(w));
}

TEST(DesktopStart, BothWindowsAreSeenOnlyAtTheirDockedPlace) {
    for (int start = 1; start <= kStarts; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        RunningPlayer program;
        Sightings seen;
        // From the first map of either window on, without a pause.
        ASSERT_TRUE(waitUntil([&] {
            lookAtWindows(program, seen);
            return seen.size() >= 2;
        }, std::chrono::seconds(60))) << "the program never mapped its two windows";
        ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
        for (int i = 0; i < kSamplesAfterDrawn; ++i) lookAtWindows(program, seen);

        const QRect player = program.playerGeometry();
        const QRect list = program.listGeometry();
        ASSERT_TRUE(docked(player, list)) << "the list window ended at " << testing::PrintToString(list)
                                          << ", the player window at " << testing::PrintToString(player);
        for (const QRect& at : seen[program.playerWindow()])
            EXPECT_EQ(at.topLeft(), player.topLeft()) << "the player window was seen elsewhere first";
        for (const QRect& at : seen[program.listWindow()])
            EXPECT_EQ(at.topLeft(), list.topLeft()) << "the list window was seen off its docked place";
    }
}

TEST(DesktopStart, InAWaylandSessionTheWindowsStillComeUpDockedThroughX) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    // No compositor answers there: the program must not even try.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"),
                       QStringLiteral("lumeq-test-no-compositor-%1").arg(QCoreApplication::applicationPid()));
    RunningPlayer program(environment);
    ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
    EXPECT_TRUE(docked(program.playerGeometry(), program.listGeometry()));
}

}  // namespace
}  // namespace lumeq::test
