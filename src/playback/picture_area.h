#pragma once
// Where the media control shows its picture. In the mini mode the control keeps
// its own row of controls at its bottom; the player window lets the control reach
// below its bottom bar, where that row would be, so the picture goes into the part
// of the control the skin leaves showing. In full screen the picture has the
// whole screen.
#include <QRect>
#include <climits>
#include <string>

namespace lumeq {

enum class UiMode { None, Mini };

// "none" and "invisible" keep no row of controls; every other mode does.
UiMode uiModeNamed(const std::string& name);

struct PictureSetting {
    QRect control;                 // the control, in the player window's pixels
    int skinCoversFrom = INT_MAX;  // the first row of the window the skin covers below the video
    UiMode mode = UiMode::Mini;
    bool fullScreen = false;
    QRect screen;                  // the screen the full-screen picture fills
    qreal ratio = 1;               // device pixels to a window pixel
};

// The rectangle the picture, and what is drawn over it, is fitted and centred in:
// in the control's own pixels, or the screen's in full screen. The picture's native
// window lands on whole device pixels with its place and its size rounded each on
// its own: at a fractional ratio the area gives up the window pixel that would
// otherwise reach a device row or column into the skin.
QRect pictureArea(const PictureSetting& setting);

}  // namespace lumeq
