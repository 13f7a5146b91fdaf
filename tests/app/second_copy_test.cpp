// One copy at a time, with real processes of the program on the test display.
#include <gtest/gtest.h>

#include <QProcess>
#include <csignal>

#include "support/own_processes.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

const QString kPlayer = QStringLiteral(LUMEQ_PLAYER_BINARY);
const QString kCaption = QStringLiteral("^Lumeq Live Tv$");

struct RunningCopy {
    RunningCopy() {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(kPlayer, {});
    }
    ~RunningCopy() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    // The player window: the list window has the same caption but stays out of the task bar.
    QString window() {
        for (const QString& w : visibleWindows(kCaption, process.processId()))
            if (!windowStates(w).contains("_NET_WM_STATE_SKIP_TASKBAR")) return w;
        return {};
    }
    QProcess process;
};

TEST(SecondCopy, EndsAtOnceWithoutAWindowAndBringsTheFirstForward) {
    RunningCopy first;
    QString window;
    ASSERT_TRUE(waitUntil([&] { return !(window = first.window()).isEmpty(); })) << "first copy never showed";
    runTool("xdotool", {"windowminimize", "--sync", window});
    ASSERT_TRUE(waitUntil([&] { return windowStates(window).contains("_NET_WM_STATE_HIDDEN"); }));

    QProcess second;
    second.start(kPlayer, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(visibleWindows(" ... İkinci Kopya.").isEmpty());

    // The running copy came back and has the focus.
    EXPECT_TRUE(waitUntil([&] { return !windowStates(window).contains("_NET_WM_STATE_HIDDEN"); }));
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == window; }));
    EXPECT_EQ(first.process.state(), QProcess::Running);
}

TEST(SecondCopy, ASocketLeftByAKilledCopyDoesNotStopTheNextStart) {
    {
        RunningCopy killed;
        ASSERT_TRUE(waitUntil([&] { return !killed.window().isEmpty(); }));
        ASSERT_TRUE(signalIfRunning(killed.process, SIGKILL));
        killed.process.waitForFinished(10000);
    }
    RunningCopy next;
    EXPECT_TRUE(waitUntil([&] { return !next.window().isEmpty(); })) << "the next copy did not start";
}

}  // namespace
}  // namespace lumeq::test
