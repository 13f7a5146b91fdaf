// The title drag: the window goes the pointer's whole way since the press, the
// first motion included, whether the window system or the program moves it.
#include <gtest/gtest.h>

#include "support/fake_window_platform.h"
#include "ui/title_drag.h"

namespace lumeq {
namespace {

constexpr QPoint kStart{100, 80};  // where the fake window stands
constexpr QPointF kPress{200, 31};

struct MoverCase {
    const char* name;
    bool windowSystemMoves;
};

class TitleDragFirstMotion : public testing::TestWithParam<MoverCase> {
protected:
    test::FakeWindowPlatform window;
    TitleDrag drag{window};
};

TEST_P(TitleDragFirstMotion, TheWindowTakesTheFirstMotionBeforeTheMoveIsHandedOn) {
    window.setSystemMoveWorks(GetParam().windowSystemMoves);
    drag.mouseDown(kPress);
    drag.mouseMove(Qt::LeftButton, kPress + QPointF(20, 10));
    EXPECT_EQ(window.position(), kStart + QPoint(20, 10));
    EXPECT_EQ(window.systemMoves(), 1);
}

TEST_P(TitleDragFirstMotion, FiveStepsMoveTheWindowByTheirSum) {
    window.setSystemMoveWorks(GetParam().windowSystemMoves);
    drag.mouseDown(kPress);
    for (int step = 1; step <= 5; ++step) {
        // Relative to the window: while the program moves it, it keeps the press
        // point under the pointer; once the window system has it, only the
        // window system's move goes on, which the fake leaves to the test.
        const QPoint pointer = QPoint(20, 10) * step;
        const QPointF windowAt = window.position() - QPointF(kStart);
        drag.mouseMove(Qt::LeftButton, kPress + QPointF(pointer) - windowAt);
        if (GetParam().windowSystemMoves) window.move(kStart + pointer);
    }
    drag.mouseUp();
    EXPECT_EQ(window.position(), kStart + QPoint(100, 50));
    EXPECT_EQ(window.systemMoves(), 1) << "one move of the window system per press";
}

INSTANTIATE_TEST_SUITE_P(Movers, TitleDragFirstMotion,
                         testing::Values(MoverCase{"WindowManager", true}, MoverCase{"Program", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(TitleDrag, OtherButtonsNeitherMoveTheWindowNorHandItOn) {
    test::FakeWindowPlatform window;
    TitleDrag drag(window);
    for (Qt::MouseButtons buttons : {Qt::MouseButtons(), Qt::MouseButtons(Qt::RightButton),
                                     Qt::LeftButton | Qt::RightButton, Qt::MouseButtons(Qt::MiddleButton)}) {
        drag.mouseDown(kPress);
        drag.mouseMove(buttons, kPress + QPointF(20, 10));
        drag.mouseUp();
    }
    EXPECT_EQ(window.position(), kStart);
    EXPECT_EQ(window.systemMoves(), 0);
}

}  // namespace
}  // namespace lumeq
