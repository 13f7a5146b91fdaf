// The real program coming up on the test display: both windows at their docked
// place from the moment they are first mapped, and in a Wayland session (a
// headless weston of the test's own) through the X server still, where the
// windows can dock.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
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

// A headless Wayland compositor of the test's own, with its socket in a folder
// of the test's own.
class WaylandCompositor {
public:
    WaylandCompositor() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"),
                                                  QStringLiteral("--socket=wayland-test"),
                                                  QStringLiteral("--idle-time=0")});
    }
    ~WaylandCompositor() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    WaylandCompositor(const WaylandCompositor&) = delete;
    WaylandCompositor& operator=(const WaylandCompositor&) = delete;

    // An absolute WAYLAND_DISPLAY: the program runs with a runtime folder of its own.
    QString socket() const { return folder_.filePath(QStringLiteral("wayland-test")); }
    bool waitUntilListening() {
        return process_.waitForStarted() && waitUntil([&] {
                   return process_.state() == QProcess::Running && QFileInfo(socket()).exists();
               });
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
};

TEST(DesktopStart, InAWaylandSessionTheWindowsStillComeUpDockedThroughX) {
    WaylandCompositor compositor;
    ASSERT_TRUE(compositor.waitUntilListening()) << "the test's Wayland compositor (weston) did not start";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), compositor.socket());
    RunningPlayer program(environment);
    ASSERT_TRUE(program.waitForWindows()) << "the program's windows never came up on the X display";
    EXPECT_TRUE(docked(program.playerGeometry(), program.listGeometry()));
}

}  // namespace
}  // namespace lumeq::test
