/*
 * WindowPlatform over a real top-level QWidget held by reference, so the widget must outlive this
 * object. Size, visibility, minimising and the caption pass straight to the widget. Place reads
 * keep the latest requested move until the window system shows it done, so a read soon after a
 * move does not return the old place.
 */
#pragma once
// WindowPlatform over a real top-level Qt widget.
#include <QElapsedTimer>
#include <QWidget>
#include <optional>

#include "ui/window_platform.h"

namespace lumeq {

class QtWindowPlatform : public WindowPlatform {
public:
    explicit QtWindowPlatform(QWidget& window) : window_(window) {}

    QPoint position() const override;
    bool positionConfirmed() const override;
    void move(QPoint topLeft) override;
    void resize(int width, int height) override { window_.resize(width, height); }
    bool isVisible() const override { return window_.isVisible(); }
    void setVisible(bool visible) override { window_.setVisible(visible); }
    WindowState state() const override;
    void minimise() override { window_.showMinimized(); }
    void setCaption(const QString& caption) override { window_.setWindowTitle(caption); }
    void setStaysOnTop(bool on) override;
    bool startSystemMove(QPoint by) override;

private:
    std::optional<QPoint> serverPosition() const;

    // Every inline call forwards to this widget.
    QWidget& window_;
    // Our own latest move, until the window system shows it done.
    mutable std::optional<QPoint> requested_;
    QElapsedTimer requestedAt_;
};

}  // namespace lumeq
