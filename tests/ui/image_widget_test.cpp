// A quick second click on a skin picture: Qt delivers its press as a double-click
// event, which must still press where a double-click means nothing of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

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

}  // namespace
}  // namespace lumeq
