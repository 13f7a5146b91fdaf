/*
 * Drives the player window's skin buttons through clickSkinControl on the player's view, then
 * checks what each one did. The checks read the engine's play state, the shared module's volume
 * and on-top flag, and the volume gauge's width. They also look at the list window, a visible
 * about window, the UrlCatcher's opened addresses, the video frame's full screen and the minimised
 * window. The order matters: play/pause assumes Playing and the transport steps end in Playing
 * again, and the list window must be shown for both the list and minimise checks.
 */
#include "player_buttons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "about/form3.h"
#include "channels/qt_list_window.h"
#include "playback/video_frame.h"
#include "playback/video_view.h"
#include "support/skin_click.h"
#include "support/x11_tools.h"
#include "ui/addresses.h"

namespace lumeq::test {

namespace {

// Each asynchronous check waits up to 30 s before it fails, longer than waitUntil's 20 s default.
constexpr auto kPatience = std::chrono::seconds(30);

// Keeps the event loop running while it polls, so state changes that arrive through signals after
// a click can land before the check fails.
bool reaches(PlayerApplication& player, int state) {
    return waitUntil([&] { return player.form1().media().playState() == state; }, kPatience);
}

// Returns the first visible Form3 among the top-level widgets, or nullptr; a hidden Form3 does not
// count as an answer to the info button.
Form3* aboutWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* about = dynamic_cast<Form3*>(w); about && about->isVisible()) return about;
    return nullptr;
}

}  // namespace

void expectEveryButtonAnswers(PlayerApplication& player, UrlCatcher& browser) {
    Form1& f = player.form1();
    Form1View& view = player.view();
    Module1& m = player.shared();
    // ASSERT ends this function at once when nothing plays, since the first play/pause click would
    // then start playback instead of pausing it.
    ASSERT_EQ(f.media().playState(), Playing) << "a channel must be playing";

    clickSkinControl(view, f.buton_play);
    EXPECT_TRUE(reaches(player, Paused)) << "play/pause did not pause";
    clickSkinControl(view, f.buton_play);
    EXPECT_TRUE(reaches(player, Playing)) << "play/pause did not resume";
    clickSkinControl(view, f.buton_stop);
    EXPECT_TRUE(reaches(player, Stopped)) << "stop did not stop";
    clickSkinControl(view, f.buton_play);
    EXPECT_TRUE(reaches(player, Playing)) << "play did not start again after stop";

    // The gauge width follows the volume at 0.31 per volume point: 40 gives 12.4 and 60 gives
    // 18.6, so one plus click moves the volume up by 20.
    clickSkinControl(view, f.buton_eksi);
    EXPECT_EQ(m.volume, 40);
    EXPECT_DOUBLE_EQ(f.ses_gosterge.width(), 12.4);
    clickSkinControl(view, f.buton_arti);
    EXPECT_EQ(m.volume, 60);
    EXPECT_DOUBLE_EQ(f.ses_gosterge.width(), 18.6);

    // Mute reads exactly -1 when on and 0 when off.
    clickSkinControl(view, f.buton_mute);
    EXPECT_EQ(f.media().mute(), -1);
    clickSkinControl(view, f.buton_mute);
    EXPECT_EQ(f.media().mute(), 0);

    clickSkinControl(view, f.buton_top);
    EXPECT_EQ(m.on_top, 1);
    clickSkinControl(view, f.buton_top);
    EXPECT_EQ(m.on_top, 0);

    // The list window must start shown: the first click hides it and the second shows it again,
    // which leaves it shown for the minimise check below.
    ListWindow& list = player.listWindow()->form2();
    clickSkinControl(view, f.buton_liste);
    EXPECT_FALSE(list.visible()) << "the list button did not hide the list window";
    clickSkinControl(view, f.buton_liste);
    EXPECT_TRUE(list.visible()) << "the list button did not show the list window";

    clickSkinControl(view, f.buton_info);
    Form3* about = aboutWindow();
    EXPECT_NE(about, nullptr) << "the info button showed no about window";
    if (about) about->close();

    // Counting before the click lets the check hold whatever was opened earlier; the ASSERT stops
    // before back() is read from a list that did not grow.
    const std::size_t opened = browser.opened.size();
    clickSkinControl(view, f.buton_yardim);
    ASSERT_EQ(browser.opened.size(), opened + 1) << "the help button opened nothing";
    EXPECT_EQ(browser.opened.back(), helpPage());

    // Full screen is a property of the view's VideoFrame child, and Esc is sent to that frame's
    // own video view.
    auto* frame = view.findChild<VideoFrame*>();
    ASSERT_NE(frame, nullptr);
    clickSkinControl(view, f.buton_tamekran);
    EXPECT_TRUE(frame->isFullScreen()) << "the full-screen button did not go full screen";
    QTest::keyClick(frame->view(), Qt::Key_Escape);
    EXPECT_FALSE(frame->isFullScreen()) << "Esc did not leave full screen";

    // Minimising must also hide the list window, and showNormal must bring both back; both waits
    // are needed because window-manager changes arrive later.
    clickSkinControl(view, f.buton_simge);
    EXPECT_TRUE(waitUntil([&] { return view.isMinimized() && !list.visible(); }, kPatience))
        << "minimise did not minimise the player and hide the list window";
    view.showNormal();
    EXPECT_TRUE(waitUntil([&] { return !view.isMinimized() && list.visible(); }, kPatience))
        << "restoring did not bring the list window back";
}

}  // namespace lumeq::test
