#pragma once
// What the windows ask of the window system: the thin layer between the
// window logic and a real top-level window (or a fake in tests).
#include <QPoint>
#include <QString>

namespace lumeq {

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

class WindowPlatform {
public:
    virtual ~WindowPlatform() = default;
    virtual QPoint position() const = 0;          // pixels, where the window really is
    // Whether the window system has placed the window yet: until it shows the
    // window, a new window may stand anywhere (a window manager places it first).
    virtual bool positionConfirmed() const = 0;
    virtual void move(QPoint topLeft) = 0;        // pixels
    virtual void resize(int width, int height) = 0;  // pixels
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual WindowState state() const = 0;
    virtual void minimise() = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setStaysOnTop(bool on) = 0;
    // Moves the window by the pointer's way since the press (by, pixels), then hands
    // the rest of the title drag to the window system; false when it cannot move
    // windows (the window has moved by then all the same).
    virtual bool startSystemMove(QPoint by) = 0;
};

}  // namespace lumeq
