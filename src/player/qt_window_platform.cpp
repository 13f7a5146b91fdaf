#include "player/qt_window_platform.h"

#include <QWindow>

namespace lumeq {

WindowState QtWindowPlatform::state() const {
    const auto s = window_.windowState();
    if (s & Qt::WindowMinimized) return WindowState::Minimised;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return WindowState::Maximised;
    return WindowState::Normal;
}

void QtWindowPlatform::setStaysOnTop(bool on) {
    // Through the QWindow, so the native window is kept: QWidget::setWindowFlag
    // would recreate it (flicker, and the video's GL context lost).
    window_.winId();
    window_.windowHandle()->setFlag(Qt::WindowStaysOnTopHint, on);
}

bool QtWindowPlatform::startSystemMove() {
    return window_.windowHandle() && window_.windowHandle()->startSystemMove();
}

}  // namespace lumeq
