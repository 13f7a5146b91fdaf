// Where the picture goes in the media control: in the mini mode only the part
// above the player window's bottom bar, at every window height and in both
// heights the play state gives the control; all of it without a row of
// controls; the whole screen in full screen.
#include <gtest/gtest.h>

#include "playback/picture_area.h"

namespace lumeq {
namespace {

struct AreaCase {
    const char* what;
    PictureSetting setting;
    QRect area;
};

// The window's bottom bar covers its last 34 rows; the control stands at (3, 35)
// and is 6 pixels narrower than the window.
PictureSetting inWindow(int windowWidth, int windowHeight, int controlHeight, UiMode mode = UiMode::Mini) {
    return {QRect(3, 35, windowWidth - 6, controlHeight), windowHeight - 34, mode, false, {}};
}

PictureSetting scaled(PictureSetting setting, qreal ratio) {
    setting.ratio = ratio;
    return setting;
}

const QRect kScreen(0, 0, 1280, 1024);

class PictureAreaTest : public testing::TestWithParam<AreaCase> {};

TEST_P(PictureAreaTest, LeavesThePictureWhereItShows) {
    EXPECT_EQ(pictureArea(GetParam().setting), GetParam().area) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureAreaTest,
    testing::Values(
        // Rows 35 to H - 35 show: 221 rows at the start size, whatever the play state.
        AreaCase{"start size, playing", inWindow(307, 290, 284), QRect(0, 0, 301, 221)},
        AreaCase{"start size, paused (18 shorter)", inWindow(307, 290, 266), QRect(0, 0, 301, 221)},
        AreaCase{"after a grip step", inWindow(347, 350, 344), QRect(0, 0, 341, 281)},
        AreaCase{"after a grip step, paused", inWindow(347, 350, 326), QRect(0, 0, 341, 281)},
        // A control that ends above the bar shows whole.
        AreaCase{"control above the bar", inWindow(307, 290, 200), QRect(0, 0, 301, 200)},
        AreaCase{"control covered whole", {QRect(3, 35, 301, 284), 20, UiMode::Mini, false, {}}, QRect(0, 0, 301, 0)},
        AreaCase{"no row of controls", inWindow(307, 290, 284, UiMode::None), QRect(0, 0, 301, 284)},
        AreaCase{"nothing covers it", {QRect(3, 35, 301, 284)}, QRect(0, 0, 301, 284)},
        AreaCase{"full screen", {QRect(3, 35, 301, 284), 256, UiMode::Mini, true, kScreen}, kScreen},
        // On a scaled screen the native window's place and size are rounded apart: at
        // 1.5 the start size's 4.5 + 451.5 and 52.5 + 331.5 would end at device 457 and
        // 385, a column and a row into the skin that begins at 456 and 384.
        AreaCase{"scaled 1.5", scaled(inWindow(307, 290, 284), 1.5), QRect(0, 0, 300, 220)},
        AreaCase{"scaled 1.25, already whole", scaled(inWindow(307, 290, 284), 1.25), QRect(0, 0, 301, 221)},
        AreaCase{"scaled 2", scaled(inWindow(307, 290, 284), 2), QRect(0, 0, 301, 221)},
        AreaCase{"scaled 1.5, full screen as it is", {QRect(3, 35, 301, 284), 256, UiMode::Mini, true, kScreen, 1.5},
                 kScreen}));

TEST(UiModeNamed, OnlyNoneAndInvisibleKeepNoRow) {
    EXPECT_EQ(uiModeNamed("mini"), UiMode::Mini);
    EXPECT_EQ(uiModeNamed("full"), UiMode::Mini);
    EXPECT_EQ(uiModeNamed("none"), UiMode::None);
    EXPECT_EQ(uiModeNamed("invisible"), UiMode::None);
}

}  // namespace
}  // namespace lumeq
