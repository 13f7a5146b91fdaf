#pragma once
// WindowPlatform over a real top-level Qt widget.
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "desktop/xcb_server_place.h"
#include "ui/screen_scale.h"
#include "ui/window_platform.h"

namespace lumeq {

class QtWindowPlatform : public WindowPlatform {
public:
    explicit QtWindowPlatform(QWidget& window) : window_(window), server_(window) {}

    QPointF position() const override;
    bool positionConfirmed() const override;
    void move(QPointF topLeft) override;
    void resize(QSizeF size) override;
    QSizeF size() const override;
    bool isVisible() const override { return window_.isVisible(); }
    void setVisible(bool visible) override;
    WindowState state() const override;
    void minimise() override { window_.showMinimized(); }
    void setCaption(const QString& caption) override { window_.setWindowTitle(caption); }
    void setStaysOnTop(bool on) override;
    bool startSystemMove(QPointF by) override;

private:
    // The window's place as the X server has it, in the server's pixels; empty
    // where there is no X server or the window is not shown.
    std::optional<QPoint> serverPosition() const { return server_.place(); }
    std::optional<QSize> serverSize() const { return server_.size(); }
    ScreenScale scale() const;
    // Moves the shown window to a server pixel behind Qt's back: Qt can only
    // reach every second or third one on a screen scaled by 1.5 or 1.25.
    void moveOnServer(QPoint to);
    // Sizes the shown window to the screen's pixels nearest to the size asked for,
    // and fixes them in its size hints; Qt rounds its hints and its sizes apart.
    void resizeOnServer();

    QWidget& window_;
    // Read on every tick of the follow step: kept from the server's events.
    mutable XcbServerPlace server_;
    // Our own latest move, until the window system shows it done.
    mutable std::optional<QPointF> requested_;
    QElapsedTimer requestedAt_;
    QSizeF size_;
    QElapsedTimer resizedAt_;
    // The scale, read on every tick of the follow step: kept until the window is on
    // another screen or its screen's place or resolution changes.
    mutable ScreenScale scale_;
    mutable QPointer<QScreen> scaleScreen_;
    QObject scaleWatch_;
};

}  // namespace lumeq
