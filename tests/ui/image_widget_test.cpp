// A quick second click on a skin picture: Qt delivers its press as a double-click
// event, which must still press where a double-click means nothing of its own.
// A picture cut by its widget shows nothing of the cut part on a scaled screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "ui/image_widget.h"

namespace lumeq {
namespace {

// Press, release, double-click, release: what a quick pair of clicks brings.
void quickPairOfClicks(QWidget& widget) {
    const QPointF at(5, 5);
    const QPointF global = widget.mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}

struct PairCase {
    const char* name;
    bool hasDoubleClickMeaning;
    int presses;
    int doubleClicks;
};

class QuickPair : public testing::TestWithParam<PairCase> {};

TEST_P(QuickPair, EverySecondPressActsUnlessADoubleClickMeansSomething) {
    ImageWidget picture(nullptr, ImageWidget::Fit::OwnSize);
    picture.resize(20, 20);
    int presses = 0, releases = 0, doubleClicks = 0;
    picture.onPress = [&](QPointF, Qt::MouseButtons) { ++presses; };
    picture.onRelease = [&](QPointF, Qt::MouseButtons) { ++releases; };
    if (GetParam().hasDoubleClickMeaning) picture.onDoubleClick = [&] { ++doubleClicks; };

    quickPairOfClicks(picture);
    EXPECT_EQ(presses, GetParam().presses);
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(doubleClicks, GetParam().doubleClicks);
}

INSTANTIATE_TEST_SUITE_P(Pictures, QuickPair,
                         testing::Values(PairCase{"SkinButtonOrGrip", false, 2, 0},
                                         PairCase{"TitleArt", true, 1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// A twice-size picture, 20x10 in the skin's pixels: grey, red from x = 9 on.
QPixmap greyThenRed() {
    QPixmap fine(40, 20);
    fine.fill(Qt::gray);
    QPainter(&fine).fillRect(18, 0, 22, 20, Qt::red);
    fine.setDevicePixelRatio(2);
    return fine;
}

// Cut at 9 pixels, on screens where the widget's edge falls inside a device pixel
// (1.5: 13.5) or on one (1, 2), the red part never shows, not even resampled
// into the last device pixel.
TEST(CutPicture, ShowsNothingOfTheCutPartAtAnyScale) {
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(testing::Message() << "device pixel ratio " << ratio);
        ImageWidget picture(nullptr, ImageWidget::Fit::OwnSize);
        picture.setPixmap(greyThenRed());
        picture.resize(9, 10);
        QImage screen(QSize(12, 10) * ratio, QImage::Format_ARGB32);
        screen.fill(Qt::white);
        screen.setDevicePixelRatio(ratio);
        picture.render(&screen);
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb c = screen.pixel(x, y);
                ASSERT_LE(qRed(c) - qGreen(c), 8) << "red at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace lumeq
