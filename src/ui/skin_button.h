#pragma once
// A skin button: shows its pressed picture from the press and its rest picture
// from the release, then runs the action of that moment. Which mouse button was
// used, and where the pointer is, make no difference.
#include <functional>

#include "ui/control.h"

namespace lumeq {

class SkinButton : public ImageControl {
public:
    SkinButton(const QPixmap& pressed, const QPixmap& rest, QString tooltip = {})
        : pressed_(pressed), rest_(rest), tooltip_(std::move(tooltip)) {
        setPicture(rest_);
    }

    void mouseDown() {
        setPicture(pressed_);
        if (onPress) onPress();
    }
    void mouseUp() {
        setPicture(rest_);
        if (onRelease) onRelease();
    }
    // A press and its release, as a click (or a key standing for the button) makes them.
    void click() {
        mouseDown();
        mouseUp();
    }
    const QString& tooltip() const { return tooltip_; }

    std::function<void()> onPress;
    std::function<void()> onRelease;

private:
    const QPixmap& pressed_;
    const QPixmap& rest_;
    QString tooltip_;
};

}  // namespace lumeq
