#include "playback/picture_area.h"

#include <algorithm>
#include <cmath>

namespace lumeq {

namespace {

// How much of `length` window pixels from `start` stays inside their own device
// pixels once the window system rounds the start and the length apart.
int withinDevicePixels(int start, int length, qreal ratio) {
    const int end = static_cast<int>(std::floor((start + length) * ratio + 1e-6));
    while (length > 0 && qRound(start * ratio) + qRound(length * ratio) > end) --length;
    return length;
}

}  // namespace

UiMode uiModeNamed(const std::string& name) {
    return name == "none" || name == "invisible" ? UiMode::None : UiMode::Mini;
}

QRect pictureArea(const PictureSetting& s) {
    if (s.fullScreen) return s.screen;
    int height = s.control.height();
    if (s.mode == UiMode::Mini) height = std::clamp(s.skinCoversFrom - s.control.top(), 0, height);
    return QRect(0, 0, withinDevicePixels(s.control.left(), s.control.width(), s.ratio),
                 withinDevicePixels(s.control.top(), height, s.ratio));
}

}  // namespace lumeq
