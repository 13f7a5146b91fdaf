// The about window: its texts and places, its pictures and pointer, its two
// links, and the one-at-a-time life from the info button to the close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "about/form3.h"
#include "skin/skin.h"
#include "support/url_catcher.h"
#include "ui/addresses.h"

namespace lumeq {
namespace {

// Milliseconds to wait for a window to be exposed or destroyed before failing.
constexpr int kPatience = 30000;

class AboutWindow : public testing::Test {
protected:
    // Deletes every about window still open, so the next test's showAboutWindow makes a fresh
    // window instead of handing back this one.
    ~AboutWindow() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<Form3*>(w)) delete w;
    }

    static int openAboutWindows() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<Form3*>(w)) ++n;
        return n;
    }

    QIcon icon = skin::programIcon();
};

// Looks a control up by its object name, and records a failure naming it when there is none.
QWidget* child(Form3& form, const char* name) {
    auto* w = form.findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Whether the widget shows the picture from its top-left corner: every opaque
// pixel of the picture is on screen as it is.
bool showsPicture(QWidget* w, const QPixmap& picture) {
    // Both images are converted to ARGB32, so their pixel values compare directly whatever format
    // grab and the skin picture came in.
    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage wanted = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    if (wanted.isNull() || shown.width() < wanted.width() || shown.height() < wanted.height()) return false;
    int opaque = 0;
    for (int y = 0; y < wanted.height(); ++y)
        for (int x = 0; x < wanted.width(); ++x) {
            // Only fully opaque pixels are compared, because translucent ones blend with whatever
            // lies beneath; a picture with no opaque pixel counts as not shown.
            if (qAlpha(wanted.pixel(x, y)) != 255) continue;
            ++opaque;
            if (shown.pixel(x, y) != wanted.pixel(x, y)) return false;
        }
    return opaque > 0;
}

TEST_F(AboutWindow, LabelsReadExactly) {
    Form3& form = showAboutWindow(icon);
    const std::pair<const char*, QString> texts[] = {
        {"Label1", QStringLiteral("Lumeq Live Tv  2.0")},
        {"Label2", QStringLiteral("- Bu program tamamen ücretsizdir. Kullanıcılarından hiçbir ad altında ücret talep edilmez.")},
        {"Label3", QStringLiteral("- Programın kopyalanması, çoğaltılması ve dağıtılması tamamen serbesttir.")},
        {"Label4", QStringLiteral("- Bu programda yer alan radyo ve tv kanallarının yaptıkları yayınların içeriğinden "
                                  "sadece söz konusu kanalın kendisi sorumludur. Lumeq Grup'un bu konuda bir "
                                  "sorumluluğu yoktur.")},
    };
    for (const auto& [name, text] : texts) {
        auto* label = qobject_cast<QLabel*>(child(form, name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text) << name;
        // As plain text, any markup-like characters in a label show as written and are not
        // interpreted.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
    }
    auto* title = qobject_cast<QLabel*>(child(form, "Label1"));
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().families().value(0), "Verdana");
    EXPECT_EQ(form.windowTitle(), "Lumeq Live Tv");
}

TEST_F(AboutWindow, EachTextFitsItsLabel) {
    Form3& form = showAboutWindow(icon);
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        auto* label = qobject_cast<QLabel*>(child(form, name));
        ASSERT_NE(label, nullptr) << name;
        // The measuring box is as wide as the label and 1000 pixels tall, so the height the text
        // needs is never clipped.
        const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
        const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(QPoint(0, 0), QSize(label->width(), 1000)),
                                                                      flags, label->text());
        EXPECT_LE(needed.width(), label->width()) << name;
        EXPECT_LE(needed.height(), label->height()) << name;
    }
}

TEST_F(AboutWindow, ControlsStandAtTheirPlacesFrontToBack) {
    Form3& form = showAboutWindow(icon);
    EXPECT_EQ(form.size(), QSize(307, 196));
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());

    const std::pair<const char*, QRect> places[] = {
        {"Label4", {8, 120, 289, 41}}, {"Label3", {88, 80, 217, 33}}, {"Label2", {88, 32, 217, 41}},
        {"Label1", {8, 8, 105, 17}},   {"logo", {112, 168, 91, 21}},  {"art_ust", {0, 0, 307, 209}},
    };
    for (const auto& [name, place] : places) EXPECT_EQ(child(form, name)->geometry(), place) << name;

    // The maker's picture inside its 2-pixel border, which stands at (8, 32), 69 x 78.
    QWidget* maker = child(form, "Image1");
    // Worked: 8 + 2 = 10, 32 + 2 = 34, 69 − 2·2 = 65 and 78 − 2·2 = 74.
    EXPECT_EQ(QRect(maker->mapTo(&form, QPoint(0, 0)), maker->size()), QRect(10, 34, 65, 74));
    EXPECT_EQ(maker->parentWidget()->geometry(), QRect(8, 32, 69, 78));

    // Stacking: each label lies over the background, the logo over the art.
    EXPECT_EQ(form.childAt(100, 50)->objectName(), "Label2");
    EXPECT_EQ(form.childAt(150, 178), child(form, "logo"));
    // The point (300, 190) lies outside every label and outside the logo, which ends at x 203 and
    // y 189, so only the art is there.
    EXPECT_EQ(form.childAt(300, 190), child(form, "art_ust"));
}

TEST_F(AboutWindow, ShowsTheSkinsPicturesAndTheHandOverTheLinks) {
    Form3& form = showAboutWindow(icon);
    EXPECT_TRUE(showsPicture(child(form, "Image1"), skin::picture("yapimci")));
    EXPECT_TRUE(showsPicture(child(form, "logo"), skin::picture("logo")));
    // The background is compared after scaling to 307 x 209, the size at which it is placed.
    EXPECT_TRUE(showsPicture(child(form, "art_ust"), skin::picture("art_ust").scaled(307, 209)));

    for (const char* link : {"Image1", "logo"}) {
        const QCursor cursor = child(form, link)->cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << link;
        // The hot spot, the pixel that points, must sit at (12, 1) of the hand picture.
        EXPECT_EQ(cursor.hotSpot(), QPoint(12, 1)) << link;
        EXPECT_EQ(cursor.pixmap().toImage(), skin::handPointer().pixmap().toImage()) << link;
    }
}

TEST_F(AboutWindow, LinksOpenTheMakerSiteAndTheHomePageAndLeaveTheWindowOpen) {
    test::UrlCatcher catcher;
    Form3& form = showAboutWindow(icon);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kPatience));

    QTest::mouseClick(child(form, "Image1"), Qt::LeftButton);
    QTest::mouseClick(child(form, "logo"), Qt::LeftButton);
    // The catcher records each address handed over, in order: the maker's picture first, then the
    // logo.
    EXPECT_EQ(catcher.opened, (std::vector<QString>{makerSite(), homePage()}));
    EXPECT_TRUE(form.isVisible());

    // A press released outside the picture is no click.
    QTest::mousePress(child(form, "logo"), Qt::LeftButton);
    // The release lands at (200, 200) of the logo, outside its 91 x 21 size, so the count stays at
    // the two earlier clicks.
    QTest::mouseRelease(child(form, "logo"), Qt::LeftButton, {}, {200, 200});
    EXPECT_EQ(catcher.opened.size(), 2u);
}

TEST_F(AboutWindow, OneAtATimeDestroyedByItsCloseBoxAndCreatedAfresh) {
    const QIcon first = skin::programIcon();
    QPointer<Form3> shown = &showAboutWindow(first);
    // A second call while the window is still alive returns the same window, not a new one.
    EXPECT_EQ(&showAboutWindow(first), shown.data());
    EXPECT_EQ(openAboutWindows(), 1);
    EXPECT_TRUE(shown->isVisible());
    // The icon's cacheKey shows that the window uses the very icon it was passed.
    EXPECT_EQ(shown->windowIcon().cacheKey(), first.cacheKey());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.data(), kPatience));

    shown->close();
    // The QPointer turns null once the closed window is deleted, which may only happen later in
    // the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, kPatience));
    EXPECT_EQ(openAboutWindows(), 0);

    const QIcon second = skin::programIcon();
    Form3& again = showAboutWindow(second);
    EXPECT_TRUE(again.isVisible());
    // The new window takes the icon given in the new call.
    EXPECT_EQ(again.windowIcon().cacheKey(), second.cacheKey());
    EXPECT_EQ(openAboutWindows(), 1);
}

TEST_F(AboutWindow, HasACloseBoxButNoMinimiseOrMaximiseBox) {
    Form3& form = showAboutWindow(icon);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    // The window is not modal, so the rest of the program stays usable while it is open.
    EXPECT_FALSE(form.isModal());
}

}  // namespace
}  // namespace lumeq
