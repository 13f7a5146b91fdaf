// What the window manager may do to the program's windows on the test display
// (openbox): it offers no maximise or resize and a maximise request changes
// nothing; a resize it is asked for (xdotool windowsize, as a tiling desktop or a
// script would) never leaves the skin laid out for another size; the list window
// follows the player window's moves by the window manager to the pixel.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "desktop.h"
#include "running_player.h"
#include "skin_reading.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

const QString kAbove = QStringLiteral("_NET_WM_STATE_ABOVE");

class WindowManager : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows"; }

    // The window manager takes requests in order: once it has put the player
    // window on top, it has dealt with every request before.
    void waitForTheWindowManager() {
        program.click(kOnTop);
        ASSERT_TRUE(waitUntil([&] { return hasWindowState(program.playerWindow(), kAbove); }))
            << "the window manager did not answer";
    }

    RunningPlayer program;
};

TEST_F(WindowManager, OffersNeitherMaximiseNorResizeAndAMaximiseRequestChangesNothing) {
    for (const QString& window : {program.playerWindow(), program.listWindow()}) {
        const QString actions =
            runTool(QStringLiteral("xprop"), {"-id", window, "_NET_WM_ALLOWED_ACTIONS"}).value_or("");
        ASSERT_TRUE(actions.contains("_NET_WM_ACTION_MOVE")) << actions.toStdString();
        for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                   "_NET_WM_ACTION_RESIZE"})
            EXPECT_FALSE(actions.contains(QLatin1String(action))) << action << " offered";
    }
    const QRect player = program.playerGeometry();
    const QRect list = program.listGeometry();
    for (const QString& window : {program.playerWindow(), program.listWindow()})
        runTool(QStringLiteral("wmctrl"), {"-i", "-r", window, "-b", "add,maximized_vert,maximized_horz"});
    waitForTheWindowManager();
    EXPECT_EQ(program.playerGeometry(), player);
    EXPECT_EQ(program.listGeometry(), list);
    EXPECT_TRUE(touching(program.playerGeometry(), program.listGeometry()));
    EXPECT_TRUE(skinDrawn(program.playerShot()));
}

TEST_F(WindowManager, AResizeItIsAskedForEndsWithTheSkinLaidOutForTheWindowsSize) {
    runTool(QStringLiteral("xdotool"), {"windowsize", program.playerWindow(), "500", "400"});
    runTool(QStringLiteral("xdotool"), {"windowsize", program.listWindow(), "600", "500"});
    waitForTheWindowManager();
    QRect player;
    EXPECT_TRUE(waitUntil([&] {
        player = program.playerGeometry();
        return skinDrawn(program.playerShot());
    })) << "the player window is " << testing::PrintToString(player)
        << " and its skin is not laid out for that size";
    EXPECT_EQ(program.listGeometry().size(), QSize(307, 290)) << "the list window changed its size";
    program.saveShot(QStringLiteral("after_a_resize_request"));
}

// A move the window manager makes: one asked of it, and one by the keyboard, still
// going (the window manager may tell the window where it is only at the end).
struct MoveCase {
    const char* name;
    std::function<void(const QString& player)> move;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class WindowManagerMoves : public WindowManager, public testing::WithParamInterface<MoveCase> {
protected:
    // Ends a keyboard move left going, the test's passed or not.
    void TearDown() override { runTool(QStringLiteral("xdotool"), {"key", "Return"}); }
};

TEST_P(WindowManagerMoves, TheListWindowGoesThePlayerWindowsWayToThePixel) {
    const QRect player = program.playerGeometry();
    const QRect list = program.listGeometry();
    GetParam().move(program.playerWindow());
    QPoint moved, followed;
    EXPECT_TRUE(waitUntil([&] {
        moved = program.playerGeometry().topLeft() - player.topLeft();
        followed = program.listGeometry().topLeft() - list.topLeft();
        return !moved.isNull() && followed == moved;
    })) << "the player window moved by " << testing::PrintToString(moved) << ", the list window by "
        << testing::PrintToString(followed);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, WindowManagerMoves,
    testing::Values(MoveCase{"Asked",
                             [](const QString& player) {
                                 runTool(QStringLiteral("wmctrl"), {"-i", "-r", player, "-e", "0,211,157,-1,-1"});
                             }},
                    MoveCase{"ByTheKeyboard",
                             [](const QString& player) {
                                 startKeyboardMove(player);
                                 runTool(QStringLiteral("xdotool"),
                                         {"key", "--delay", "50", "Left", "Left", "Up", "Up", "Up"});
                             }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lumeq::test
