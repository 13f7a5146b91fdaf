// The follow step: the list window moves by the player window's movement since
// the last step, and not at all while the player window is minimised.
#include <gtest/gtest.h>

#include "channels/follow_step.h"
#include "support/fake_window_platform.h"

namespace lumeq {
namespace {

class FollowStep : public testing::Test {
protected:
    FollowStep() {
        playerPlatform.move({200, 100});
        listPlatform.move({507, 100});
        m.last_left = player.left();
        m.last_top = player.top();
    }

    void movePlayerBy(int dx, int dy) { playerPlatform.move(playerPlatform.position() + QPoint(dx, dy)); }

    Module1 m;
    test::FakeWindowPlatform playerPlatform;
    test::FakeWindowPlatform listPlatform;
    TwipsWindow player{playerPlatform, 4600, 4350};
    TwipsWindow list{listPlatform, 4600, 4350};
};

struct Move {
    int dx, dy;
};

class FollowStepMoves : public FollowStep, public testing::WithParamInterface<Move> {};

TEST_P(FollowStepMoves, ListWindowMovesByThePlayerWindowsDelta) {
    const Move d = GetParam();
    movePlayerBy(d.dx, d.dy);
    tasi(m, player, list);
    EXPECT_EQ(listPlatform.position(), QPoint(507 + d.dx, 100 + d.dy));
    EXPECT_EQ(m.last_left, static_cast<float>((200 + d.dx) * 15));
    EXPECT_EQ(m.last_top, static_cast<float>((100 + d.dy) * 15));
}

INSTANTIATE_TEST_SUITE_P(Deltas, FollowStepMoves,
                         testing::Values(Move{0, 0}, Move{1, 0}, Move{0, -1}, Move{-40, 25}, Move{300, -90}));

TEST_F(FollowStep, KeepsTheDistanceOfAListWindowDraggedAwayAndMovesItHidden) {
    listPlatform.move({700, 400});  // dragged away by the user
    listPlatform.setVisible(false);
    movePlayerBy(10, 20);
    tasi(m, player, list);
    EXPECT_EQ(listPlatform.position(), QPoint(710, 420));
    movePlayerBy(-5, 0);
    tasi(m, player, list);
    EXPECT_EQ(listPlatform.position(), QPoint(705, 420));
}

TEST_F(FollowStep, StartsFromEmptyLastValuesAsZero) {
    m.last_left.reset();
    m.last_top.reset();
    tasi(m, player, list);
    // Empty counts as 0: the whole of the player window's place is applied once.
    EXPECT_EQ(listPlatform.position(), QPoint(707, 200));
    tasi(m, player, list);
    EXPECT_EQ(listPlatform.position(), QPoint(707, 200));
}

// Times when the player window's place means nothing: the list window waits.
struct PauseCase {
    const char* name;
    void (*pause)(test::FakeWindowPlatform&);
    void (*resume)(test::FakeWindowPlatform&);
};

class FollowStepPauses : public FollowStep, public testing::WithParamInterface<PauseCase> {};

TEST_P(FollowStepPauses, DoesNothingMeanwhileAndFollowsTheWholeMoveAfter) {
    GetParam().pause(playerPlatform);
    movePlayerBy(30, 30);
    tasi(m, player, list);
    EXPECT_EQ(listPlatform.position(), QPoint(507, 100));
    EXPECT_EQ(m.last_left, 200.0f * 15);

    // Back, somewhere else: the whole move since the last step is followed.
    GetParam().resume(playerPlatform);
    tasi(m, player, list);
    EXPECT_EQ(listPlatform.position(), QPoint(537, 130));
}

INSTANTIATE_TEST_SUITE_P(
    Times, FollowStepPauses,
    testing::Values(PauseCase{"Minimised", [](test::FakeWindowPlatform& w) { w.setState(WindowState::Minimised); },
                              [](test::FakeWindowPlatform& w) { w.setState(WindowState::Normal); }},
                    // At the start, before the window system has placed the player window.
                    PauseCase{"NotYetPlaced", [](test::FakeWindowPlatform& w) { w.setPositionConfirmed(false); },
                              [](test::FakeWindowPlatform& w) { w.setPositionConfirmed(true); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FollowStep, DoesNotFollowThePlayerWindowsSize) {
    player.setWidth(6000);
    player.setHeight(5000);
    tasi(m, player, list);
    EXPECT_EQ(listPlatform.position(), QPoint(507, 100));
}

// A window the window manager is dragging: every read finds it a step further.
class WindowBeingDragged : public test::FakeWindowPlatform {
public:
    QPointF position() const override { return FakeWindowPlatform::position() + QPointF(10, 7) * ++reads_; }

private:
    mutable int reads_ = 0;
};

TEST(FollowStepDuringADrag, TheListKeepsItsDistanceFromThePlaceLastFollowed) {
    WindowBeingDragged playerPlatform;
    test::FakeWindowPlatform listPlatform;
    TwipsWindow player{playerPlatform, 4600, 4350};
    TwipsWindow list{listPlatform, 4600, 4350};
    Module1 m;
    m.last_left = player.left();
    m.last_top = player.top();
    listPlatform.move({1000, 500});
    const float offsetLeft = list.left() - static_cast<float>(num(m.last_left));
    const float offsetTop = list.top() - static_cast<float>(num(m.last_top));
    for (int tick = 0; tick < 5; ++tick) {
        tasi(m, player, list);
        EXPECT_EQ(list.left() - static_cast<float>(num(m.last_left)), offsetLeft) << "tick " << tick;
        EXPECT_EQ(list.top() - static_cast<float>(num(m.last_top)), offsetTop) << "tick " << tick;
    }
}

// On a scaled screen a pixel of the windows is 1.25, 1.5 or 2 of the screen's:
// the list window goes the player window's way to the screen's pixel, however
// many steps it takes and whichever server pixel the drag starts on.
class FollowStepOnAScaledScreen : public testing::TestWithParam<double> {};

TEST_P(FollowStepOnAScaledScreen, TheListGoesThePlayersWayToTheScreensPixel) {
    test::FakeWindowPlatform playerPlatform;
    test::FakeWindowPlatform listPlatform;
    playerPlatform.setScale(GetParam());
    listPlatform.setScale(GetParam());
    TwipsWindow player{playerPlatform, 4600, 4350};
    TwipsWindow list{listPlatform, 4600, 4350};
    const QPoint playerStart(179, 294);  // server pixels
    playerPlatform.move(QPointF(playerStart) / GetParam());
    listPlatform.move(QPointF(639, 294) / GetParam());
    ASSERT_EQ(playerPlatform.serverPosition(), playerStart);
    const QPoint listStart = listPlatform.serverPosition();
    Module1 m;
    m.last_left = player.left();
    m.last_top = player.top();
    QPoint travelled;
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1), QPoint(7, -5), QPoint(-3, 2), QPoint(1, 1)}) {
        travelled += step;
        // The window manager moves the player by whole server pixels.
        playerPlatform.move(QPointF(playerStart + travelled) / GetParam());
        tasi(m, player, list);
        EXPECT_EQ(listPlatform.serverPosition(), listStart + travelled)
            << "after " << travelled.x() << ", " << travelled.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, FollowStepOnAScaledScreen, testing::Values(1.0, 1.25, 1.5, 2.0));

}  // namespace
}  // namespace lumeq
