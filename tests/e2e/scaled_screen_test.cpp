// The real program on scaled screens (Xft.dpi 120, 144 and 192, QT_SCALE_FACTOR
// 1.5 and 2): the list window comes up docked and follows a title drag to the
// screen's pixel; at 1.5 the grip follows the pointer and the title art's
// double-click puts the start size back with the list docked again. At 2 the
// buttons show their twice-size drawing pixel for pixel, not the plain one stretched.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cstdlib>

#include "desktop.h"
#include "running_player.h"
#include "screen_scale.h"
#include "skin/skin.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

// The pointer's way over the title art or the grip, in server pixels, in five steps.
constexpr QPoint kTravel{60, 45};
constexpr int kSteps = 5;
// The grip (Image2) at the start size, in the skin's pixels. The corner follows the
// pointer: the window grows by the pointer's way, to the screen's pixel.
constexpr QPoint kGrip{294, 277};

void dragFrom(const QString& window, QPoint at) {
    pointerTo(window, at);
    buttonDown(kLeftButton);
    for (int step = 0; step < kSteps; ++step) pointerBy(kTravel / kSteps);
    buttonUp(kLeftButton);
}

class OnAScaledScreen : public testing::TestWithParam<ScaleCase> {
protected:
    double ratio() const { return GetParam().ratio; }

    ScaledScreen screen{GetParam()};
    RunningPlayer program{screen.environment(), ratio()};
};

TEST_P(OnAScaledScreen, TheListWindowStartsDockedAndFollowsATitleDragToThePixel) {
    ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
    const QRect player = program.playerGeometry();
    const QRect list = program.listGeometry();
    // The start width in the screen's whole pixels.
    EXPECT_NEAR(player.width(), kDockedOffset * ratio(), 1);
    EXPECT_NEAR(player.height(), 290 * ratio(), 1);
    EXPECT_TRUE(touching(player, list)) << "the list window came up at " << testing::PrintToString(list)
                                               << ", the player window at " << testing::PrintToString(player);

    dragFrom(program.playerWindow(), serverPixels(kTitleArt, ratio()));
    QRect nowPlayer, nowList;
    EXPECT_TRUE(waitUntil([&] {
        nowPlayer = program.playerGeometry();
        nowList = program.listGeometry();
        return nowPlayer.topLeft() == player.topLeft() + kTravel && nowList.topLeft() == list.topLeft() + kTravel;
    })) << "after a drag by " << testing::PrintToString(kTravel) << " the player window is at "
        << testing::PrintToString(nowPlayer) << ", the list window at " << testing::PrintToString(nowList);
    QDir().mkpath(QStringLiteral(LUMEQ_E2E_SHOTS));
    program.saveShot(QStringLiteral("scaled_%1").arg(QString::fromLatin1(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(
    Scales, OnAScaledScreen,
    testing::Values(ScaleCase{"XftDpi120", 120, nullptr, 1.25}, ScaleCase{"XftDpi144", 144, nullptr, 1.5},
                    ScaleCase{"XftDpi192", 192, nullptr, 2.0}, ScaleCase{"ScaleFactor1_5", 0, "1.5", 1.5},
                    ScaleCase{"ScaleFactor2", 0, "2", 2.0}),
    [](const auto& test) { return std::string(test.param.name); });

class AtOneAndAHalf : public OnAScaledScreen {};

TEST_P(AtOneAndAHalf, TheGripFollowsThePointerAndTheDoubleClickRestoresTheStartSizeDocked) {
    ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
    const QRect start = program.playerGeometry();

    dragFrom(program.playerWindow(), serverPixels(kGrip, ratio()));
    QRect grown;
    EXPECT_TRUE(waitUntil([&] {
        grown = program.playerGeometry();
        return grown.topLeft() == start.topLeft() &&
               grown.size() == QSize(serverPixels(kDockedOffset + kTravel.x() / ratio(), ratio()),
                                     serverPixels(290 + kTravel.y() / ratio(), ratio()));
    })) << "the grip was dragged by " << testing::PrintToString(kTravel) << " from "
        << testing::PrintToString(start) << ", the player window became " << testing::PrintToString(grown);

    pointerTo(program.playerWindow(), serverPixels(kTitleArt, ratio()));
    quickClicks(2);
    QRect player, list;
    EXPECT_TRUE(waitUntil([&] {
        player = program.playerGeometry();
        list = program.listGeometry();
        return player == start && touching(player, list);
    })) << "after the double-click the player window is " << testing::PrintToString(player)
        << " (it started as " << testing::PrintToString(start) << "), the list window "
        << testing::PrintToString(list);
}

INSTANTIATE_TEST_SUITE_P(Scales, AtOneAndAHalf,
                         testing::Values(ScaleCase{"XftDpi144", 144, nullptr, 1.5},
                                         ScaleCase{"ScaleFactor1_5", 0, "1.5", 1.5}),
                         [](const auto& test) { return std::string(test.param.name); });

class AtTwice : public OnAScaledScreen {};

// The screen pixels under a button's opaque picture that are not the twice-size
// drawing's own; a stretched plain picture misses at every soft or blocky edge.
int pixelsOffTheFineDrawing(const QImage& window, const Spot& button, const char* name) {
    const QImage fine = skin::picture(QString::fromLatin1(name), 2).toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint origin = serverPixels(QPoint(static_cast<int>(button.left), static_cast<int>(button.top)), 2.0);
    int off = 0;
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x) {
            const QRgb want = fine.pixel(x, y);
            if (qAlpha(want) != 255) continue;
            const QRgb got = window.pixel(origin + QPoint(x, y));
            const int gap = std::max({std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                      std::abs(qBlue(want) - qBlue(got))});
            off += gap > 8 ? 1 : 0;
        }
    return off;
}

TEST_P(AtTwice, TheButtonsShowTheirTwiceSizeDrawingPixelForPixel) {
    ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
    program.parkPointer();
    const QImage window = program.playerShot();
    QDir().mkpath(QStringLiteral(LUMEQ_E2E_SHOTS));
    window.save(QStringLiteral(LUMEQ_E2E_SHOTS "/crisp_%1.png").arg(QString::fromLatin1(GetParam().name)));
    const std::pair<Spot, const char*> buttons[] = {
        {kPlay, "play"}, {kStop, "stop1"}, {kVolumeDown, "volek"}, {kVolumeUp, "volar"}, {kMute, "mute"}};
    for (const auto& [spot, name] : buttons)
        EXPECT_EQ(pixelsOffTheFineDrawing(window, spot, name), 0) << name;
}

INSTANTIATE_TEST_SUITE_P(Scales, AtTwice,
                         testing::Values(ScaleCase{"XftDpi192", 192, nullptr, 2.0},
                                         ScaleCase{"ScaleFactor2", 0, "2", 2.0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lumeq::test
