#include "desktop/qt_window_platform.h"

#include <QWindow>
#include <xcb/xcb.h>

#include <array>
#include <cstdint>

#include "desktop/x_connection.h"

namespace lumeq {

namespace {
// How long our own move or resize may take to show before the server's word counts again
// (a window manager may also refuse or change a move).
constexpr qint64 kRequestSettlesMs = 500;
}  // namespace

QPointF QtWindowPlatform::position() const {
    const ScreenScale s = scale();
    const std::optional<QPoint> server = serverPosition();
    // Not shown yet: where it was asked to be, or where Qt will put it.
    if (!server) return requested_.value_or(s.toQt(s.toServer(window_.pos())));
    if (requested_ && *server != s.toServer(*requested_) && requestedAt_.elapsed() < kRequestSettlesMs)
        return *requested_;
    requested_.reset();
    return s.toQt(*server);
}

ScreenScale QtWindowPlatform::scale() const {
    QScreen* screen = window_.screen();
    if (!screen) return {};
    // Before its native window is made, a widget's pixel ratio is the largest of all screens.
    if (!window_.windowHandle()) return {screen->geometry().topLeft(), window_.devicePixelRatioF()};
    if (screen != scaleScreen_) {
        if (scaleScreen_) QObject::disconnect(scaleScreen_, nullptr, &scaleWatch_, nullptr);
        scaleScreen_ = screen;
        // A window's pixel ratio is its screen's: Qt scales by the screen's resolution.
        const auto forget = [this] { scaleScreen_ = nullptr; };
        QObject::connect(screen, &QScreen::geometryChanged, &scaleWatch_, forget);
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, &scaleWatch_, forget);
        scale_ = {screen->geometry().topLeft(), window_.devicePixelRatioF()};
    }
    return scale_;
}

bool QtWindowPlatform::positionConfirmed() const {
    // A window manager places a new window before it maps it; what the server
    // tells of a window that is not on the screen yet is the window manager's
    // passing frame, not the window's place.
    return window_.windowHandle() && window_.windowHandle()->isExposed();
}

void QtWindowPlatform::move(QPointF topLeft) {
    requested_ = topLeft;
    requestedAt_.start();
    if (serverPosition()) {
        moveOnServer(scale().toServer(topLeft));
        return;
    }
    window_.move(topLeft.toPoint());
}

void QtWindowPlatform::moveOnServer(QPoint to) {
    xcb_connection_t* c = xConnection();
    const std::array<uint32_t, 2> place{static_cast<uint32_t>(to.x()), static_cast<uint32_t>(to.y())};
    xcb_configure_window(c, static_cast<xcb_window_t>(window_.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         place.data());
    xcb_flush(c);
}

void QtWindowPlatform::resize(QSizeF size) {
    size_ = size;
    const std::optional<QPoint> server = serverPosition();
    // The size is the program's alone: fixed size hints at every step keep the
    // window manager from resizing or maximising the window, and from offering to.
    window_.setFixedSize(size.toSize());
    if (!server) return;
    // Qt has sent its own rounding of the place with the size: the place back.
    moveOnServer(*server);
    resizeOnServer();
}

void QtWindowPlatform::setVisible(bool visible) {
    const bool showing = visible && !window_.isVisible();
    window_.setVisible(visible);
    if (!showing || !serverPosition()) return;
    // Placed before it was shown, the window stands where Qt rounded the place
    // to its own whole pixels; on the server, it goes to the place's own pixel.
    if (requested_) moveOnServer(scale().toServer(*requested_));
    resizeOnServer();
}

void QtWindowPlatform::resizeOnServer() {
    const QSize server = scale().toServer(size_);
    const auto width = static_cast<uint32_t>(server.width());
    const auto height = static_cast<uint32_t>(server.height());
    xcb_connection_t* c = xConnection();
    const auto window = static_cast<xcb_window_t>(window_.winId());
    // WM_NORMAL_HINTS (ICCCM 4.1.2.3), 32-bit values: flags, place, size, then the
    // minimum and maximum sizes; the window gravity last. The place and size stay
    // the program's (a window manager still mapping the window would otherwise
    // place it itself).
    constexpr uint32_t kUserPosition = 1u << 0, kUserSize = 1u << 1, kMinSize = 1u << 4, kMaxSize = 1u << 5,
                       kGravity = 1u << 9, kNorthWest = 1;
    const QPoint at = serverPosition().value_or(QPoint());
    std::array<uint32_t, 18> hints{};
    hints[0] = kUserPosition | kUserSize | kMinSize | kMaxSize | kGravity;
    hints[1] = static_cast<uint32_t>(at.x());
    hints[2] = static_cast<uint32_t>(at.y());
    hints[3] = hints[5] = hints[7] = width;
    hints[4] = hints[6] = hints[8] = height;
    hints[17] = kNorthWest;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        static_cast<uint32_t>(hints.size()), hints.data());
    resizedAt_.start();
    const std::array<uint32_t, 2> extent{width, height};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, extent.data());
    xcb_flush(c);
}

QSizeF QtWindowPlatform::size() const {
    const std::optional<QSize> server = serverSize();
    // Not shown yet: the size it will be shown at.
    if (!server) return size_.isValid() ? scale().toQt(scale().toServer(size_)) : QSizeF(window_.size());
    // Our own resize reaches the server's events a moment later; until then, or
    // until the window system has had time to refuse it, it is the size.
    const QSize asked = scale().toServer(size_);
    if (*server != asked && resizedAt_.isValid() && resizedAt_.elapsed() < kRequestSettlesMs)
        return scale().toQt(asked);
    return scale().toQt(*server);
}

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

bool QtWindowPlatform::startSystemMove(QPointF by) {
    QWindow* handle = window_.windowHandle();
    if (!handle) return false;
    const std::optional<QPoint> server = serverPosition();
    if (by.isNull() || !server) {
        move(position() + by);
        return handle->startSystemMove();
    }
    // Qt tells the window manager that its move starts from the pointer's place
    // now, reckoned from where Qt believes the window is. The way since the press
    // goes straight to the X server, ahead of Qt's message and behind Qt's back:
    // through Qt, the window's new place would shift that starting point by the
    // same way, and the window manager would take it off again.
    const ScreenScale s = scale();
    const QPointF to = s.toQt(*server) + by;
    moveOnServer(s.toServer(to));
    requested_ = to;
    requestedAt_.start();
    return handle->startSystemMove();
}

}  // namespace lumeq
