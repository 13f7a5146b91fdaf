#pragma once
// A window's Left, Top, Width and Height in twips (15 to the pixel), the unit in
// which the window logic reasons. Width and Height read back exactly what was set;
// Left and Top read where the window really is, which the user may have changed.
#include <QPointF>
#include <functional>

#include "ui/window_platform.h"

namespace lumeq {

inline constexpr float kTwipsPerPixel = 15.0f;

class TwipsWindow {
public:
    TwipsWindow(WindowPlatform& platform, float width, float height);

    float width() const { return width_; }
    float height() const { return height_; }
    float left() const;
    float top() const;
    // Left and Top from one reading of the window's place.
    QPointF topLeft() const;
    // Left plus the width the window really has: on a scaled screen the window
    // system rounds Width to its own whole pixels.
    float right() const;
    // Each size change raises the resize reaction before returning.
    void setWidth(float twips);
    void setHeight(float twips);
    void setLeft(float twips);
    void setTop(float twips);

    WindowPlatform& platform() { return platform_; }
    const WindowPlatform& platform() const { return platform_; }

    std::function<void()> onResize;

private:
    void applySize();

    WindowPlatform& platform_;
    float width_;
    float height_;
};

}  // namespace lumeq
