#pragma once
// A click on a control of a skinned window, given to whichever widget the window
// shows at the control's middle, the way a user's click lands.
#include <QWidget>

#include "ui/control.h"

namespace lumeq::test {

// Records a test failure when nothing is shown there.
void clickSkinControl(QWidget& window, const Control& control);

}  // namespace lumeq::test
