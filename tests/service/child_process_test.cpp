/*
 * Drives ChildProcess with real commands: a shell that exits with code 3 at once, which must be
 * started again, and a long sleep, which must end when stopped. Each test waits on the started
 * signal through a QSignalSpy.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "base/child_process.h"

namespace lumeq::service {

namespace {

TEST(ChildProcess, StartsAHelperAgainWhenItEndsOnItsOwn) {
    ChildProcess child(QStringLiteral("short"), QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    QSignalSpy started(&child, &ChildProcess::started);
    child.start();
    ASSERT_TRUE(started.wait(10000));
    // A second started signal on the same spy means the helper that exited was launched again.
    ASSERT_TRUE(started.wait(20000)) << "not started again";
    child.requestStop();
    child.finishStop();
}

TEST(ChildProcess, StopEndsARunningHelper) {
    ChildProcess child(QStringLiteral("long"), QStringLiteral("sleep"), {QStringLiteral("600")});
    QSignalSpy started(&child, &ChildProcess::started);
    child.start();
    ASSERT_TRUE(started.wait(10000));
    child.requestStop();
    child.finishStop();
    EXPECT_EQ(child.process().state(), QProcess::NotRunning);
    EXPECT_EQ(child.process().exitStatus(), QProcess::CrashExit);  // ended by SIGTERM
}

}  // namespace

}  // namespace lumeq::service
