// The window commands of the player window with the real program on the test
// display: moving it by its title art, always on top, minimise and restore with
// the list window, and the close button.
#include <gtest/gtest.h>

#include <vector>

#include "desktop.h"
#include "running_player.h"
#include "skin_reading.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

const QString kAbove = QStringLiteral("_NET_WM_STATE_ABOVE");
const QString kHidden = QStringLiteral("_NET_WM_STATE_HIDDEN");
// The pointer's way over the title art, in five steps of (20, 10).
constexpr QPoint kDragTravel{100, 50};
constexpr int kDragSteps = 5;

class WindowCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows"; }

    bool onTop() const { return hasWindowState(program.playerWindow(), kAbove); }

    // A click on the always-on-top button, waited for until the window manager
    // shows its effect. Whatever the pointer did before has been dealt with by
    // the program and the window manager by then.
    bool flipOnTop() {
        const bool before = onTop();
        program.click(kOnTop);
        return waitUntil([&] { return onTop() != before; });
    }

    // Holds the buttons over the title art and moves the pointer in small steps.
    void holdTitleArtAndMove(const std::vector<int>& buttons, QPoint travel) {
        pointerTo(program.playerWindow(), kTitleArt);
        for (int b : buttons) buttonDown(b);
        for (int step = 0; step < kDragSteps; ++step) pointerBy(travel / kDragSteps);
    }
    void dragTitleArt(const std::vector<int>& buttons, QPoint travel) {
        holdTitleArtAndMove(buttons, travel);
        for (int b : buttons) buttonUp(b);
    }

    // Polls until both windows have gone the pointer's whole way, the first
    // motion included, whoever moves them.
    void waitForBothMoved(const QRect& player, const QRect& list) {
        QPoint moved;
        QPoint followed;
        const bool together = waitUntil([&] {
            moved = program.playerGeometry().topLeft() - player.topLeft();
            followed = program.listGeometry().topLeft() - list.topLeft();
            return moved == kDragTravel && followed == kDragTravel;
        });
        EXPECT_TRUE(together) << "player moved by " << ::testing::PrintToString(moved) << ", list by "
                              << ::testing::PrintToString(followed) << ", the pointer by "
                              << ::testing::PrintToString(kDragTravel);
    }

    RunningPlayer program;
};

TEST_F(WindowCommands, DraggingTheTitleArtMovesBothWindowsByThePointersWholeWay) {
    const QRect player = program.playerGeometry();
    const QRect list = program.listGeometry();
    EXPECT_NEAR(list.left(), player.left() + kDockedOffset, 1) << "the list window did not start docked";
    EXPECT_EQ(list.top(), player.top());

    dragTitleArt({kLeftButton}, kDragTravel);
    waitForBothMoved(player, list);
}

TEST_F(WindowCommands, WhileTheTitleArtIsDraggedTheListWindowKeepsUp) {
    const QRect player = program.playerGeometry();
    const QRect list = program.listGeometry();
    holdTitleArtAndMove({kLeftButton}, kDragTravel);
    // The button is still down: the follow step carries the list window along during the move.
    waitForBothMoved(player, list);
    buttonUp(kLeftButton);
}

TEST_F(WindowCommands, AfterATitleDragTheWindowNoLongerFollowsThePointer) {
    const QRect player = program.playerGeometry();
    const QRect list = program.listGeometry();
    // Released once the window has followed, as a hand does: a release sent before
    // the window manager has taken the move over would reach nobody.
    holdTitleArtAndMove({kLeftButton}, kDragTravel);
    waitForBothMoved(player, list);
    buttonUp(kLeftButton);
    const QRect settled = program.playerGeometry();

    pointerBy({60, 40});  // no button held
    EXPECT_TRUE(flipOnTop()) << "a click after the drag did not reach the program";
    EXPECT_EQ(program.playerGeometry(), settled) << "the window went on moving with the pointer after the release";
}

TEST_F(WindowCommands, OtherButtonsOverTheTitleArtDoNotMoveTheWindow) {
    const struct {
        const char* name;
        std::vector<int> buttons;
    } cases[] = {{"right button", {kRightButton}}, {"left and right together", {kLeftButton, kRightButton}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect before = program.playerGeometry();
        dragTitleArt(c.buttons, kDragTravel);
        ASSERT_TRUE(flipOnTop()) << "a click after the drag did not reach the program";
        EXPECT_EQ(program.playerGeometry(), before);
    }
}

TEST_F(WindowCommands, TheOnTopButtonPutsThePlayerAboveOthersAndTakesItBackByTurns) {
    const QImage restLook = look(program.playerShot(), kOnTop);
    QImage onLook;
    // Any mouse button presses a skin button alike.
    const struct {
        int button;
        bool expectOn;
    } clicks[] = {{kLeftButton, true}, {kRightButton, false}, {kLeftButton, true}};
    for (const auto& [button, expectOn] : clicks) {
        SCOPED_TRACE(expectOn ? "on" : "off");
        program.click(kOnTop, button);
        EXPECT_TRUE(waitUntil([&] { return onTop() == expectOn; }));
        EXPECT_FALSE(hasWindowState(program.listWindow(), kAbove)) << "only the player window goes on top";
        // While on, the button keeps its pressed picture; off, it shows its rest picture.
        if (expectOn && onLook.isNull()) {
            EXPECT_TRUE(waitUntil([&] { return (onLook = look(program.playerShot(), kOnTop)) != restLook; }));
        } else {
            const QImage& expected = expectOn ? onLook : restLook;
            EXPECT_TRUE(waitUntil([&] { return look(program.playerShot(), kOnTop) == expected; }));
        }
    }
}

struct ListCase {
    const char* name;
    bool turnedOffFirst;
};

class MinimiseAndRestore : public WindowCommands, public ::testing::WithParamInterface<ListCase> {};

TEST_P(MinimiseAndRestore, TheListWindowHidesWithThePlayerAndReturnsOnlyIfItWasOn) {
    const QString& player = program.playerWindow();
    const QString& list = program.listWindow();
    if (GetParam().turnedOffFirst) {
        program.click(kList);
        ASSERT_TRUE(waitUntil([&] { return !isViewable(list); })) << "the list button did not hide the list window";
    }
    const QRect listPlace = program.listGeometry();
    const QImage listButton = look(program.playerShot(), kList);

    program.click(kMinimise);
    EXPECT_TRUE(waitUntil([&] { return hasWindowState(player, kHidden) && !isViewable(player); }))
        << "the player window was not minimised";
    EXPECT_TRUE(waitUntil([&] { return !isViewable(list); })) << "the list window stayed on the screen";

    activate(player);
    ASSERT_TRUE(waitUntil([&] { return isViewable(player) && !hasWindowState(player, kHidden); }))
        << "the player window did not come back";
    if (GetParam().turnedOffFirst) {
        ASSERT_TRUE(flipOnTop());
        EXPECT_FALSE(isViewable(list)) << "the list window came back although it was turned off";
    } else {
        EXPECT_TRUE(waitUntil([&] { return isViewable(list); })) << "the list window did not come back";
    }
    // Minimising and restoring leave the list button's picture alone.
    EXPECT_TRUE(waitUntil([&] { return look(program.playerShot(), kList) == listButton; }));

    if (GetParam().turnedOffFirst) {
        program.click(kList);
        EXPECT_TRUE(waitUntil([&] { return isViewable(list); })) << "the list button did not show the list again";
    }
    EXPECT_EQ(program.listGeometry(), listPlace) << "the list window came back elsewhere";
}

INSTANTIATE_TEST_SUITE_P(ListOnOrOff, MinimiseAndRestore,
                         ::testing::Values(ListCase{"ListOn", false}, ListCase{"ListTurnedOff", true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct CloseCase {
    const char* name;
    // Where the pointer goes between the press and the release.
    QPoint pointerMove;
};

class CloseButton : public WindowCommands, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseButton, ThePressKeepsTheProgramAndTheReleaseEndsItWithStatusZero) {
    const QImage restLook = look(program.playerShot(), kClose);
    program.press(kClose);
    EXPECT_TRUE(waitUntil([&] { return look(program.playerShot(), kClose) != restLook; }))
        << "the close button never showed its pressed picture";
    EXPECT_TRUE(program.running()) << "the program ended at the press";

    pointerBy(GetParam().pointerMove);
    program.release();
    const std::optional<int> status = program.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end normally after the release";
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(WhereTheButtonIsReleased, CloseButton,
                         ::testing::Values(CloseCase{"OnTheButton", {0, 0}},
                                           CloseCase{"OverTheVideo", {-150, 120}},
                                           CloseCase{"OutsideBothWindows", {120, 400}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lumeq::test
