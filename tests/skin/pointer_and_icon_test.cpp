// The hand pointer and the program icon as the windows use them.
#include "skin/skin.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

namespace {

// The cursor's pixmap is converted to 32-bit ARGB before any pixel is read, so qAlpha and qGray
// see the same values whatever format the pixmap was stored in.
TEST(SkinPointer, HandIs32By32WithHotSpotAtTheFingerTip) {
    const QCursor hand = lumeq::skin::handPointer();
    EXPECT_EQ(hand.hotSpot(), QPoint(12, 1));
    const QImage art = hand.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(art.size(), QSize(32, 32));
    // The tip's outline is the hot spot itself: black and opaque, with nothing above it.
    const QRgb tip = art.pixel(12, 1);
    EXPECT_EQ(qAlpha(tip), 255);
    EXPECT_LT(qGray(tip), 64);
    // Every pixel of row 0 is checked and each failure names its column, so a single stray opaque
    // pixel above the tip is reported where it is.
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(qAlpha(art.pixel(x, 0)), 0) << "column " << x;
    // The bottom-left and top-right corners must stay transparent, so the drawn hand does not fill
    // the whole 32×32 square.
    EXPECT_EQ(qAlpha(art.pixel(0, 31)), 0);
    EXPECT_EQ(qAlpha(art.pixel(31, 0)), 0);
}

// Both checks are needed: availableSizes shows that an image was added for that side, and pixmap()
// must hand it back at exactly that side.
TEST(SkinIcon, HasEverySize) {
    const QIcon icon = lumeq::skin::programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
        EXPECT_EQ(icon.pixmap(QSize(side, side)).size(), QSize(side, side)) << side;
    }
}

// Every pixel must be fully transparent or fully opaque, and only opaque ones are counted as
// colours. The count must fall between 4 and 16 distinct colours.
TEST(SkinIcon, ThirtyTwoPixelIconUsesAtMostSixteenColours) {
    const QImage icon = lumeq::skin::picture(QStringLiteral("icon_32")).toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb c = icon.pixel(x, y);
            ASSERT_TRUE(qAlpha(c) == 0 || qAlpha(c) == 255) << x << "," << y;
            if (qAlpha(c) == 255)
                colours.insert(c);
        }
    EXPECT_GE(colours.size(), 4);
    EXPECT_LE(colours.size(), 16);
}

}  // namespace
