#pragma once
// Moving a borderless window by its title art: a move with the left button alone
// hands the window to the window system; without a window manager the window
// follows the pointer itself until the button is released. Either way the window
// moves by the pointer's whole way since the press.
#include <QPointF>
#include <optional>

#include "ui/window_platform.h"

namespace lumeq {

class TitleDrag {
public:
    explicit TitleDrag(WindowPlatform& window) : window_(window) {}

    // windowPos is relative to the window, for the press and every move.
    void mouseDown(QPointF windowPos);
    // A pointer move over the title art.
    void mouseMove(Qt::MouseButtons buttons, QPointF windowPos);
    void mouseUp();

private:
    WindowPlatform& window_;
    std::optional<QPointF> press_;
    // One drag per press: once the window manager has the move, the release may
    // never reach us, and asking again would start a move with no button held.
    bool started_ = false;
    std::optional<QPointF> grab_;  // where the pointer holds the window, when moving it ourselves
};

}  // namespace lumeq
