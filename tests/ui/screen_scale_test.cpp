// Between the X server's pixels and Qt's on scaled screens: every server pixel
// has a place in Qt's pixels that leads back to it, so a window read from the
// server and moved by whole server pixels never drifts.
#include <gtest/gtest.h>

#include "ui/screen_scale.h"

namespace lumeq {
namespace {

struct ScaleCase {
    double ratio;
    QPoint origin;
};

class ScreenScaleRoundTrip : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScreenScaleRoundTrip, EveryServerPixelComesBackFromItsQtPlace) {
    const ScreenScale scale{GetParam().origin, GetParam().ratio};
    for (int x = -7; x <= 7; ++x)
        for (const int y : {0, 1, 2, 293, 294, 295}) {
            const QPoint server = GetParam().origin + QPoint(x, y);
            EXPECT_EQ(scale.toServer(scale.toQt(server)), server) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScreenScaleRoundTrip,
                         testing::Values(ScaleCase{1.0, {}}, ScaleCase{1.25, {}}, ScaleCase{1.5, {}},
                                         ScaleCase{2.0, {}}, ScaleCase{1.5, {1280, 0}}));

TEST(ScreenScale, QtPixelsScaleAroundTheScreensOrigin) {
    const ScreenScale scale{{1280, 0}, 1.5};
    EXPECT_EQ(scale.toQt(QPoint(1280 + 179, 294)), QPointF(1280 + 179 / 1.5, 196));
    EXPECT_EQ(scale.toServer(QPointF(1280 + 306 + 2.0 / 3, 0)), QPoint(1280 + 460, 0));
    EXPECT_EQ(scale.toServer(QSizeF(306 + 2.0 / 3, 290)), QSize(460, 435));
}

}  // namespace
}  // namespace lumeq
