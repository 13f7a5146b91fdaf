/*
 * Clicks the middle of a skin control by pressing and releasing the left button on the child
 * widget shown there, in that widget's own coordinates.
 */
#include "support/skin_click.h"

#include <gtest/gtest.h>

#include <QTest>

namespace lumeq::test {

void clickSkinControl(QWidget& window, const Control& control) {
    const QPoint centre(static_cast<int>(control.left() + control.width() / 2),
                        static_cast<int>(control.top() + control.height() / 2));
    QWidget* target = window.childAt(centre);
    ASSERT_NE(target, nullptr) << "nothing is shown where the control is";
    const QPoint at = target->mapFrom(&window, centre);
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

}  // namespace lumeq::test
