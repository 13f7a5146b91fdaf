#include "ui/title_drag.h"

namespace lumeq {

void TitleDrag::mouseDown() {
    started_ = false;
    grab_.reset();
}

void TitleDrag::mouseMove(Qt::MouseButtons buttons, QPointF windowPos) {
    // Right button, both buttons or none: no drag.
    if (buttons != Qt::LeftButton) {
        grab_.reset();
        return;
    }
    if (grab_) {
        // Keep the grabbed point of the window under the pointer.
        window_.move(window_.position() + (windowPos - *grab_).toPoint());
        return;
    }
    if (started_) return;
    started_ = true;
    if (!window_.startSystemMove()) grab_ = windowPos;
}

void TitleDrag::mouseUp() { grab_.reset(); }

}  // namespace lumeq
