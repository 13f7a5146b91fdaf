// Start-up: the load step's values, its order, and the one-copy rule.
#include <gtest/gtest.h>

#include "player_fixture.h"

namespace lumeq::test {
namespace {

// After load the shared values hold the start settings; last_left and last_top are kept in units
// of 15 per pixel, as the fixture's onGrip also counts, so a window at 100, 80 pixels stores 1500
// and 1200.
TEST(StartUp, SharedValuesAfterLoad) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    EXPECT_EQ(f.m.volume, 60);
    EXPECT_EQ(f.m.video_height, 284);
    EXPECT_EQ(f.m.marquee_text, std::u32string(33, U' ') + U"Label1");
    EXPECT_EQ(f.m.last_left, 100 * 15.0f);
    EXPECT_EQ(f.m.last_top, 80 * 15.0f);
    // The grip, on-top and marquee values stay unset until a user's step or the first timer tick
    // gives them one.
    for (auto* unset : {&f.m.grip_x, &f.m.grip_y}) EXPECT_FALSE(unset->has_value());
    for (auto* unset : {&f.m.grip_held, &f.m.on_top, &f.m.marquee_pos}) EXPECT_FALSE(unset->has_value());
    EXPECT_FALSE(f.m.last_title.has_value());
    EXPECT_FALSE(f.m.last_list_url.has_value());
}

// Width and height are in the same units of 15 per pixel: 4600 / 15 is about 306.7, which the
// platform shows as 307 pixels, and 4350 / 15 is exactly 290.
TEST(StartUp, WindowAtStartSizeWithCaption) {
    PlayerFixture f;
    EXPECT_EQ(f.form.window().width(), 8070);  // as created
    EXPECT_EQ(f.form.window().height(), 6360);
    ASSERT_TRUE(f.form.load());
    EXPECT_EQ(f.form.window().width(), 4600);
    EXPECT_EQ(f.form.window().height(), 4350);
    EXPECT_EQ(f.platform.size(), QSize(307, 290));
    EXPECT_EQ(f.platform.caption(), "Lumeq Live Tv");
}

// The fake engine records each setting as one text in call order, so both the order and the values
// are checked.
TEST(StartUp, MediaEngineConfiguredInOrder) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    const std::vector<std::string> expected{"volume 60", "uiMode mini", "enableContextMenu 0", "stretchToFit 1"};
    EXPECT_EQ(f.media.calls, expected);
    EXPECT_EQ(f.media.volume(), 60);
}

// Only the first two calls are fixed; the list window may get more calls after them.
TEST(StartUp, ListWindowLoadedAndShownBeforeLayout) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    ASSERT_GE(f.list.calls.size(), 2u);
    EXPECT_EQ(f.list.calls[0], "load");
    EXPECT_EQ(f.list.calls[1], "show");
    EXPECT_TRUE(f.list.visible());
}

TEST(StartUp, ListButtonOnOthersAtRest) {
    PlayerFixture f;
    ASSERT_TRUE(f.form.load());
    const SkinPictures& p = f.pictures;
    // The list button starts on its second picture, while every other button shows its rest
    // picture.
    EXPECT_TRUE(f.form.buton_liste.shows(p.buton_liste_2));
    const std::pair<const ImageControl*, const QPixmap*> atRest[] = {
        {&f.form.buton_kapat, &p.kapat}, {&f.form.buton_simge, &p.simge}, {&f.form.buton_play, &p.play},
        {&f.form.buton_stop, &p.stop1},  {&f.form.buton_eksi, &p.volek}, {&f.form.buton_arti, &p.volar},
        {&f.form.buton_mute, &p.mute},   {&f.form.buton_info, &p.info},  {&f.form.buton_yardim, &p.yardim},
        {&f.form.buton_tamekran, &p.tamekran}, {&f.form.buton_top, &p.top1}};
    for (auto [button, rest] : atRest) EXPECT_TRUE(button->shows(*rest));
    // Equal pixels are not the same picture: only the shared object counts.
    EXPECT_FALSE(f.form.buton_liste.shows(QPixmap(p.buton_liste_2.copy())));
}

// With another copy running, load returns false after renaming this window, raising the running
// copy by its caption and ending the process.
TEST(SecondCopy, RenamesActivatesTheRunningCopyAndEnds) {
    PlayerFixture f;
    f.process.anotherCopyRunning = true;
    EXPECT_FALSE(f.form.load());
    EXPECT_EQ(f.process.title, " ... İkinci Kopya.");
    EXPECT_EQ(f.platform.caption(), " ... İkinci Kopya.");
    EXPECT_EQ(f.process.activated, QStringList{"Lumeq Live Tv 2.0"});
    EXPECT_TRUE(f.process.ended);
    // Nothing after the check ran: no start size, no list window, no engine setup.
    EXPECT_EQ(f.form.window().width(), 8070);
    // The list window and the engine record no calls, and the volume is never set.
    EXPECT_TRUE(f.list.calls.empty());
    EXPECT_TRUE(f.media.calls.empty());
    EXPECT_FALSE(f.m.volume.has_value());
}

}  // namespace
}  // namespace lumeq::test
