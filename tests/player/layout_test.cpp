// The skin layout: every placement at the start size, and how it follows the
// resize grip and the title art's double-click.
#include <gtest/gtest.h>

#include "playback/picture_area.h"
#include "player_fixture.h"

namespace lumeq::test {
namespace {

constexpr double W = 4600.0 / 15;  // 306 2/3
constexpr double H = 290;

struct Placement {
    const char* name;
    const Control* control;
    double left, top, width, height;
};

// At the start size; dx and dy shift what keeps its distance from the right and
// bottom edges, dw and dh what stretches.
std::vector<Placement> placements(const Form1& f, double dx, double dy) {
    return {
        {"art_orta", &f.art_orta, -2, 144, 307, 6},
        {"art_ust", &f.art_ust, 0, 0, W + dx, 257},
        {"media1", &f.media1, 3, 35, W - 6 + dx, 284 + dy},
        {"logo", &f.logo, 8, 8, 91, 21},
        {"Image1", &f.Image1, 0, H - 34 + dy, W + dx, 34},
        {"buton_play", &f.buton_play, 8, 265 + dy, 22, 18},
        {"buton_stop", &f.buton_stop, 32, 265 + dy, 22, 18},
        {"buton_eksi", &f.buton_eksi, 56, 265 + dy, 22, 18},
        {"buton_arti", &f.buton_arti, 80, 265 + dy, 22, 18},
        {"ses_gosterge", &f.ses_gosterge, 104, 265 + dy, 18.6, 18},
        {"buton_mute", &f.buton_mute, 138, 265 + dy, 22, 18},
        {"buton_info", &f.buton_info, W - 137 + dx, 261 + dy, 21, 22},
        {"buton_tamekran", &f.buton_tamekran, W - 85 + dx, 261 + dy, 21, 22},
        {"buton_top", &f.buton_top, W - 63 + dx, 261 + dy, 21, 22},
        {"buton_liste", &f.buton_liste, W - 41 + dx, 261 + dy, 21, 22},
        {"buton_yardim", &f.buton_yardim, W - 115 + dx, 261 + dy, 21, 22},
        {"Image18", &f.Image18, W - 91 + dx, 261 + dy, 2, 22},
        {"Image2", &f.Image2, W - 20 + dx, H - 20 + dy, 15, 14},
        {"buton_kapat", &f.buton_kapat, W - 25 + dx, 8, 22, 17},
        {"buton_simge", &f.buton_simge, W - 50 + dx, 8, 22, 17},
        {"Label1", &f.Label1, W / 2 - 45 + dx / 2, 12, 137, 17},
    };
}

void expectPlacements(const Form1& form, double dx, double dy) {
    for (const Placement& p : placements(form, dx, dy)) {
        const Control& c = *p.control;
        SCOPED_TRACE(p.name);
        EXPECT_NEAR(c.left(), p.left, 1e-3);
        EXPECT_NEAR(c.top(), p.top, 1e-3);
        EXPECT_NEAR(c.width(), p.width, 1e-3);
        EXPECT_NEAR(c.height(), p.height, 1e-3);
    }
    // The edge lines: both reach from the top to the created height, 6360.
    EXPECT_EQ(form.Line1.x1(), 0);
    EXPECT_NEAR(form.Line2.x1(), W - 1 + dx, 1e-3);
    EXPECT_NEAR(form.Line2.x2(), W - 1 + dx, 1e-3);
    for (const LineControl* line : {&form.Line1, &form.Line2}) {
        EXPECT_EQ(line->y1(), 0);
        EXPECT_EQ(line->y2(), 6360);
    }
}

TEST(Layout, EveryPlacementAtStartSize) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    expectPlacements(f.form, 0, 0);
    EXPECT_EQ(f.m.video_height, 284);
    // The engine learns where the bottom bar starts covering the video area.
    EXPECT_EQ(f.media.skinCoversFrom, 256);
}

// The picture shows in a native window of its own, which nothing the player
// window draws can cover: no control stacked above the video area may reach into
// the part of it where the picture shows, at any size the grip gives, in both
// heights the play state gives the video area.
TEST(Layout, NoControlAboveTheVideoReachesIntoThePicture) {
    struct Case {
        const char* name;
        double dx, dy;
        int state;
    } cases[] = {
        {"start size, playing", 0, 0, Playing},
        {"start size, paused", 0, 0, Paused},
        {"grown, playing", 40, 60, Playing},
        {"grown, stopped", 40, 60, Stopped},
        {"wide and flat, paused", 400, 5, Paused},
        {"large, playing", 900, 700, Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture f;
        ASSERT_TRUE(f.form.load());
        f.image2MouseDown(f.form.Image2.left(), f.form.Image2.top());
        f.image2MouseMove(f.form.Image2.left() + c.dx, f.form.Image2.top() + c.dy);
        f.media.enterState(c.state);
        ASSERT_TRUE(f.media.skinCoversFrom.has_value());
        const Control& video = f.form.media1;
        PictureSetting setting;
        setting.control = QRectF(video.left(), video.top(), video.width(), video.height()).toAlignedRect();
        setting.skinCoversFrom = *f.media.skinCoversFrom;
        const QRectF picture = QRectF(pictureArea(setting)).translated(video.left(), video.top());
        ASSERT_GT(picture.height(), 100);
        // Stacked above the video: everything the window creates after it.
        const std::vector<Placement> all = placements(f.form, c.dx, c.dy);
        for (auto p = all.begin() + 3; p != all.end(); ++p) {
            const Control& control = *p->control;
            EXPECT_FALSE(QRectF(control.left(), control.top(), control.width(), control.height()).intersects(picture))
                << p->name;
        }
        for (const LineControl* line : {&f.form.Line1, &f.form.Line2})
            EXPECT_FALSE(QRectF(line->x1(), line->y1(), 1, line->y2() - line->y1()).intersects(picture))
                << "an edge line at column " << line->x1();
    }
}

TEST(Grip, DragThirtyRightTwentyDown) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    // Press at (7, 6) inside the grip, then move in small steps: the corner
    // follows the pointer.
    const double x0 = f.form.Image2.left() + 7, y0 = f.form.Image2.top() + 6;
    f.image2MouseDown(x0, y0);
    for (int step = 1; step <= 10; ++step) f.image2MouseMove(x0 + 3 * step, y0 + 2 * step);
    f.image2MouseUp(x0 + 30, y0 + 20);
    EXPECT_EQ(f.form.window().width(), 4600 + 450);
    EXPECT_EQ(f.form.window().height(), 4350 + 300);
    EXPECT_EQ(f.m.video_height, 304);
    EXPECT_EQ(f.m.grip_held, 0);
    EXPECT_NEAR(*f.m.grip_x, 7 * 15, 1e-2);
    EXPECT_NEAR(*f.m.grip_y, 6 * 15, 1e-2);
    expectPlacements(f.form, 30, 20);
    EXPECT_EQ(f.platform.size(), QSize(337, 310));
    EXPECT_EQ(f.media.skinCoversFrom, 276);
}

TEST(Grip, MinimumHoldsOnEachAxisAlone) {
    struct Case {
        const char* name;
        double dx, dy;
        float width, height;
        double videoHeight;
    } cases[] = {
        {"up and left past the start", -40, -30, 4600, 4350, 284},
        {"only upward", 0, -25, 4600, 4350, 284},
        {"right and up", 30, -20, 5050, 4350, 284},
        {"left and down", -30, 20, 4600, 4650, 304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture f;
        ASSERT_TRUE(f.form.load());
        const double x0 = f.form.Image2.left() + 5, y0 = f.form.Image2.top() + 5;
        f.image2MouseDown(x0, y0);
        f.image2MouseMove(x0 + c.dx, y0 + c.dy);
        f.image2MouseUp(x0 + c.dx, y0 + c.dy);
        EXPECT_EQ(f.form.window().width(), c.width);
        EXPECT_EQ(f.form.window().height(), c.height);
        EXPECT_EQ(f.m.video_height, c.videoHeight);
        EXPECT_EQ(f.form.media1.height(), c.videoHeight);
    }
}

TEST(Grip, CornerCatchesUpOnlyAtThePressOffset) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    const double x0 = f.form.Image2.left() + 5, y0 = f.form.Image2.top() + 5;
    f.image2MouseDown(x0, y0);
    f.image2MouseMove(x0 - 20, y0);  // stopped at the minimum; the pointer leaves the grip
    f.image2MouseMove(x0 - 5, y0);   // still left of the press offset
    EXPECT_EQ(f.form.window().width(), 4600);
    f.image2MouseMove(x0 + 10, y0);  // back past it: follows again from there
    EXPECT_EQ(f.form.window().width(), 4600 + 150);
}

TEST(Grip, NoPressNoResize) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    const double x0 = f.form.Image2.left() + 5, y0 = f.form.Image2.top() + 5;
    f.image2MouseMove(x0 + 30, y0 + 30);   // hovering
    f.image2MouseUp(x0 + 30, y0 + 30);     // a release without a press
    EXPECT_EQ(f.form.window().width(), 4600);
    EXPECT_EQ(f.form.window().height(), 4350);
    EXPECT_FALSE(f.m.grip_x.has_value());
    EXPECT_FALSE(f.m.grip_held.has_value());
    // A press and release in place changes nothing either.
    f.image2MouseDown(x0, y0);
    f.image2MouseUp(x0, y0);
    EXPECT_EQ(f.form.window().width(), 4600);
    EXPECT_EQ(f.form.window().height(), 4350);
    EXPECT_EQ(f.m.video_height, 284);
    EXPECT_EQ(f.m.grip_held, 0);
    // A move after the release does nothing.
    f.image2MouseMove(x0 + 50, y0 + 50);
    EXPECT_EQ(f.form.window().width(), 4600);
}

TEST(Grip, ResizeMovesNoListWindowAndKeepsItShown) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    f.list.calls.clear();
    const double x0 = f.form.Image2.left() + 5, y0 = f.form.Image2.top() + 5;
    f.image2MouseDown(x0, y0);
    f.image2MouseMove(x0 + 40, y0 + 10);
    for (const auto& call : f.list.calls) EXPECT_EQ(call, "show");  // never docked, never hidden
    EXPECT_TRUE(f.list.visible());
}

TEST(TitleDoubleClick, DependsOnTheGripsLastRelease) {
    struct Case {
        const char* name;
        Maybe<float> gripX, gripY;
        float width, height;
        double videoHeight;  // from 304 before the double-click
    } cases[] = {
        {"never pressed", {}, {}, 4600, 4350, 304},
        {"released at zero", 0.0f, 0.0f, 4600, 4350, 304},
        {"released inside the grip", 105.0f, 90.0f, 4600, 4350, 284},
        {"released 10 px left of and above the grip", -150.0f, -150.0f, 4750, 4500, 314},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture f;
        ASSERT_TRUE(f.form.load());
        // Make the window larger (30 x 20 px) and the video 304 high.
        f.form.boyutt(450.0f, 300.0f);
        ASSERT_EQ(f.m.video_height, 304);
        f.m.grip_x = c.gripX;
        f.m.grip_y = c.gripY;
        f.list.calls.clear();
        f.form.artUstDblClick();
        EXPECT_EQ(f.form.window().width(), c.width);
        EXPECT_EQ(f.form.window().height(), c.height);
        EXPECT_EQ(f.m.video_height, c.videoHeight);
        EXPECT_EQ(f.form.media1.height(), c.videoHeight);
        ASSERT_FALSE(f.list.calls.empty());
        EXPECT_EQ(f.list.calls.back(), "koordinat");
    }
}

TEST(TitleDoubleClick, AfterAnOrdinaryDragRestoresTheStartLayout) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    const double x0 = f.form.Image2.left() + 7, y0 = f.form.Image2.top() + 6;
    f.image2MouseDown(x0, y0);
    f.image2MouseMove(x0 + 60, y0 + 45);
    f.image2MouseUp(x0 + 60, y0 + 45);
    f.form.artUstDblClick();
    expectPlacements(f.form, 0, 0);
    EXPECT_EQ(f.m.video_height, 284);
}

TEST(Grip, NoMaximum) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    f.image2MouseDown(f.form.Image2.left(), f.form.Image2.top());
    f.image2MouseMove(f.form.Image2.left() + 5000, f.form.Image2.top() + 4000);
    EXPECT_EQ(f.form.window().width(), 4600 + 5000 * 15);
    EXPECT_EQ(f.form.window().height(), 4350 + 4000 * 15);
}

// A desktop that resizes the window anyway: once it has settled, the skin is laid
// out for the size it gave, as a grip step to that size would have; below the
// start size the window goes back to it.
TEST(SizeFromTheWindowSystem, TheSkinFollowsAsTheGripWouldOrTheWindowReturnsToItsMinimum) {
    struct Case {
        const char* name;
        int width, height;
        double dx, dy;
        QSize endsAt;
    } cases[] = {
        {"larger, as a maximise gives", 1280, 1024, 1280 - W, 1024 - H, {1280, 1024}},
        {"a little wider only", 337, 290, 337 - W, 0, {337, 290}},
        {"smaller than the start", 200, 150, 0, 0, {307, 290}},
        {"the start size's own pixels", 307, 290, 0, 0, {307, 290}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture f;
        ASSERT_TRUE(f.form.load());
        f.platform.resize(QSizeF(c.width, c.height));  // the window manager's doing
        f.form.windowSystemResized();
        EXPECT_EQ(f.platform.size(), QSizeF(c.endsAt));
        expectPlacements(f.form, c.dx, c.dy);
        EXPECT_NEAR(num(f.m.video_height), 284 + c.dy, 1e-3);
    }
}

TEST(SizeFromTheWindowSystem, WhileTheGripIsHeldTheGripAloneSizesTheWindow) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    f.image2MouseDown(f.form.Image2.left() + 7, f.form.Image2.top() + 6);
    f.platform.resize(QSizeF(500, 400));  // a step of the window system's, late
    f.form.windowSystemResized();
    expectPlacements(f.form, 0, 0);
}

}  // namespace
}  // namespace lumeq::test
