#include "playback/picture_area.h"

#include <algorithm>

namespace lumeq {

UiMode uiModeNamed(const std::string& name) {
    return name == "none" || name == "invisible" ? UiMode::None : UiMode::Mini;
}

QRect pictureArea(const PictureSetting& s) {
    if (s.fullScreen) return s.screen;
    int height = s.control.height();
    if (s.mode == UiMode::Mini) height = std::clamp(s.skinCoversFrom - s.control.top(), 0, height);
    return QRect(0, 0, s.control.width(), height);
}

}  // namespace lumeq
