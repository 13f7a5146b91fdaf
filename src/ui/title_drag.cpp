#include "ui/title_drag.h"

namespace lumeq {

void TitleDrag::mouseDown(QPointF windowPos) {
    press_ = windowPos;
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
        window_.move(window_.position() + (windowPos - *grab_));
        return;
    }
    if (started_) return;
    started_ = true;
    // The drag starts at this first motion: the window takes the way from the
    // press to here too, or that first motion is lost.
    const QPointF grab = press_.value_or(windowPos);
    if (!window_.startSystemMove(windowPos - grab)) grab_ = grab;
}

void TitleDrag::mouseUp() {
    press_.reset();
    grab_.reset();
}

}  // namespace lumeq
