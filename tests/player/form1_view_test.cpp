// The player window on a real display: widgets where the model puts them, the
// stacking order, and the grip and title art driven by real mouse events.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWindow>

#include "desktop/qt_window_platform.h"
#include "player/form1_view.h"
#include "support/fake_list_window.h"
#include "support/fake_media_player.h"
#include "support/fake_process_services.h"
#include "support/x11_tools.h"
#include "ui/control_binding.h"

namespace lumeq::test {
namespace {

struct RealPlayerWindow {
    RealPlayerWindow() {
        form.setListWindow(&list);
        view.attach(form, video);
        EXPECT_TRUE(form.load());
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    Module1 m;
    Form1View view;
    QWidget* video = new QWidget(&view);
    QtWindowPlatform platform{view};
    FakeMediaPlayer media;
    FakeProcessServices process;
    SkinPictures pictures = SkinPictures::load();
    FakeListWindow list;
    Form1 form{m, platform, media, process, pictures};
};

TEST(PlayerWindowOnScreen, BorderlessAtStartSizeWithWidgetsWhereTheModelSays) {
    RealPlayerWindow w;
    EXPECT_TRUE(w.view.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.view.size(), QSize(307, 290));
    EXPECT_EQ(w.view.windowTitle(), "Lumeq Live Tv");
    EXPECT_EQ(w.video->geometry(), QRect(3, 35, 301, 284));
    EXPECT_EQ(w.view.childAt(290, 273)->geometry(), QRect(287, 270, 15, 14));  // the grip
    EXPECT_EQ(w.view.childAt(290, 273)->cursor().shape(), Qt::SizeFDiagCursor);
    auto* title = qobject_cast<QLabel*>(w.view.childAt(150, 15));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->geometry(), QRect(108, 12, 137, 17));
    EXPECT_TRUE(title->font().bold() && title->font().underline());
}

TEST(PlayerWindowOnScreen, BottomBarAndButtonsDrawOverTheVideo) {
    RealPlayerWindow w;
    // The video reaches below the bar; the bar and its buttons lie above it.
    ASSERT_GT(w.video->geometry().bottom(), 256);
    EXPECT_NE(w.view.childAt(150, 260), w.video);
    EXPECT_EQ(w.view.childAt(150, 260)->geometry(), QRect(0, 256, 307, 34));
    EXPECT_EQ(w.view.childAt(10, 270)->toolTip(), "Play");
    EXPECT_EQ(w.view.childAt(150, 100), w.video);
}

TEST(PlayerWindowOnScreen, RightButtonDragOnTheGripResizesAndDoubleClickRestores) {
    RealPlayerWindow w;
    const QPoint press(287 + 7, 270 + 6);
    // Through the window, as the window system delivers them: the press grabs the
    // pointer for the grip, which then gets every move and the release.
    QWindow* window = w.view.windowHandle();
    QTest::mousePress(window, Qt::RightButton, {}, press);
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(window, press + QPoint(6 * step, 4 * step));
    QTest::mouseRelease(window, Qt::RightButton, {}, press + QPoint(30, 20));
    // The window system confirms each size on its own time; the last one stands.
    QTRY_COMPARE_WITH_TIMEOUT(w.view.size(), QSize(337, 310), 10000);
    EXPECT_EQ(w.form.window().width(), 5050);
    EXPECT_EQ(w.video->geometry(), QRect(3, 35, 331, 304));
    EXPECT_EQ(w.view.childAt(320, 293)->geometry(), QRect(317, 290, 15, 14));  // the grip followed

    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(200, 295));
    QTest::qWait(200);
    EXPECT_EQ(w.view.size(), QSize(337, 310)) << "a double-click on the bottom bar is not one on the title art";
    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(200, 31));
    QTRY_COMPARE_WITH_TIMEOUT(w.view.size(), QSize(307, 290), 10000);
    EXPECT_EQ(w.m.video_height, 284);
}

TEST(PlayerWindowOnScreen, MinimiseHidesTheListWindowAndRestoreShowsIt) {
    RealPlayerWindow w;
    ASSERT_TRUE(w.list.visible());
    w.view.showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(!w.list.visible(), 10000);
    w.view.showNormal();
    QTRY_VERIFY_WITH_TIMEOUT(w.list.visible(), 10000);
}

// Counts the paint events a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// With nothing playing, every tick scrolls the title line and then puts the
// banner back: the window would be redrawn eight times a second for nothing.
TEST(PlayerWindowOnScreen, AStillTitleLineIsNotRedrawnOnEveryTick) {
    RealPlayerWindow w;
    auto* title = qobject_cast<QLabel*>(w.view.childAt(150, 15));
    ASSERT_NE(title, nullptr);
    const QString banner = QString::fromStdU32String(Marquee::kBanner);
    ASSERT_TRUE(waitUntil([&] { return title->text() == banner; }));

    PaintCount count(*title);
    int ticks = 0;
    QObject::connect(&w.view.timer1(), &QTimer::timeout, title, [&] { ++ticks; });
    ASSERT_TRUE(waitUntil([&] { return ticks >= 8; }));
    EXPECT_EQ(title->text(), banner);
    EXPECT_LE(count.paints, 1);
}

}  // namespace
}  // namespace lumeq::test
