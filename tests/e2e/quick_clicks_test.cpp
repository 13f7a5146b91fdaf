// Clicks in quick succession on the player window's skin buttons with the real
// program: the second press of a pair comes as a double-click, and still acts.
#include <gtest/gtest.h>

#include "desktop.h"
#include "running_player.h"
#include "skin_reading.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

TEST(QuickClicks, TwoQuickClicksOnVolumeDownLowerTheVolumeByTwoSteps) {
    RunningPlayer program;
    ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
    ASSERT_EQ(gaugeSegments(program.playerShot()), 3) << "the volume does not start at 60";

    pointerTo(program.playerWindow(), kVolumeDown.centre());
    quickClicks(2);
    int segments = -1;
    EXPECT_TRUE(waitUntil([&] { return (segments = gaugeSegments(program.playerShot())) == 1; }))
        << "the gauge shows " << segments * 20 << " after two quick clicks from 60";
}

}  // namespace
}  // namespace lumeq::test
