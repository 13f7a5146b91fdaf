// Where a popup opened by a click goes, around what must stay in sight: the
// player window's button rows at its top and bottom.
#include <gtest/gtest.h>

#include "ui/popup_place.h"

#include <ostream>

namespace lumeq {
namespace {

const QRect kScreen(0, 0, 1280, 1024);
const QRect kWindow(400, 300, 307, 290);
// The window's title buttons and its bottom bar's buttons.
const std::vector<QRect> kButtons{{657, 308, 47, 17}, {408, 561, 152, 22}, {570, 561, 117, 22}};

}  // namespace
}  // namespace lumeq

inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace lumeq {
namespace {

struct PlaceCase {
    const char* title;
    QSize popup;
    QPoint click;
    QPoint place;
};

class PopupPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PopupPlaceTest, CoversNoButtonAndStaysOnTheScreen) {
    const PlaceCase& c = GetParam();
    const QPoint at = popupPlace(c.popup, c.click, kScreen, kWindow, kButtons);
    EXPECT_EQ(at, c.place);
    const QRect r(at, c.popup);
    EXPECT_TRUE(kScreen.contains(r));
    for (const QRect& b : kButtons) EXPECT_FALSE(r.intersects(b));
}

INSTANTIATE_TEST_SUITE_P(
    Places, PopupPlaceTest,
    testing::Values(
        PlaceCase{"room below the click", {100, 80}, {450, 340}, {450, 340}},
        PlaceCase{"near the bottom bar: it opens upward", {160, 150}, {650, 545}, {650, 395}},
        PlaceCase{"near the right edge of the screen: it opens leftward", {160, 150}, {1270, 400}, {1110, 400}},
        PlaceCase{"taller than the picture: upward, over the title art", {160, 400}, {600, 450}, {440, 50}},
        PlaceCase{"as tall as the window: beside it", {160, 700}, {600, 450}, {707, 324}},
        PlaceCase{"just below the title buttons", {100, 60}, {680, 326}, {680, 326}}));

}  // namespace
}  // namespace lumeq
