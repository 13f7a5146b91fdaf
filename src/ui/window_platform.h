#pragma once
// What the windows ask of the window system: the thin layer between the
// window logic and a real top-level window (or a fake in tests).
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace lumeq {

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

class WindowPlatform {
public:
    virtual ~WindowPlatform() = default;
    // Places and sizes are in Qt's pixels (logical pixels, the skin's), with the
    // fraction a scaled screen gives them.
    virtual QPointF position() const = 0;         // where the window really is
    // Whether the window system has placed the window yet: until it shows the
    // window, a new window may stand anywhere (a window manager places it first).
    virtual bool positionConfirmed() const = 0;
    virtual void move(QPointF topLeft) = 0;
    // The window takes the screen's whole pixels nearest to the size, and keeps
    // them: the window manager may not change them.
    virtual void resize(QSizeF size) = 0;
    // The size the window really has: the screen's whole pixels, which on a scaled
    // screen are a fraction of a Qt pixel each.
    virtual QSizeF size() const = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual WindowState state() const = 0;
    virtual void minimise() = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setStaysOnTop(bool on) = 0;
    // Moves the window by the pointer's way since the press (by), then hands
    // the rest of the title drag to the window system; false when it cannot move
    // windows (the window has moved by then all the same).
    virtual bool startSystemMove(QPointF by) = 0;
};

}  // namespace lumeq
