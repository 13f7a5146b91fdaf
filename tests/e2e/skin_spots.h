#pragma once
// Where the controls of the player window stand at its start size (306 2/3 x 290
// pixels), relative to the window, as a user finds them on the skin.
#include <QPoint>
#include <QRect>
#include <cmath>

namespace lumeq::test {

struct Spot {
    double left, top, width, height;

    QPoint centre() const {
        return {static_cast<int>(std::lround(left + width / 2)), static_cast<int>(std::lround(top + height / 2))};
    }
    // The pixels that belong to the control however its fractional edges are rounded.
    QRect inside() const {
        const int x0 = static_cast<int>(std::ceil(left)), y0 = static_cast<int>(std::ceil(top));
        const int x1 = static_cast<int>(std::floor(left + width)), y1 = static_cast<int>(std::floor(top + height));
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// The lower-left row.
inline constexpr Spot kPlay{8, 265, 22, 18};
inline constexpr Spot kStop{32, 265, 22, 18};
inline constexpr Spot kVolumeDown{56, 265, 22, 18};
inline constexpr Spot kVolumeUp{80, 265, 22, 18};
inline constexpr Spot kGauge{104, 265, 31, 18};  // its width at full volume
inline constexpr Spot kMute{138, 265, 22, 18};
// The right-hand group.
inline constexpr Spot kInfo{169 + 2.0 / 3, 261, 21, 22};
inline constexpr Spot kHelp{191 + 2.0 / 3, 261, 21, 22};
inline constexpr Spot kFullScreen{221 + 2.0 / 3, 261, 21, 22};
inline constexpr Spot kOnTop{243 + 2.0 / 3, 261, 21, 22};
inline constexpr Spot kList{265 + 2.0 / 3, 261, 21, 22};
// The title line, where the name of what plays scrolls.
inline constexpr Spot kTitleLine{108 + 1.0 / 3, 12, 137, 17};
// The title row.
inline constexpr Spot kMinimise{256 + 2.0 / 3, 8, 22, 17};
inline constexpr Spot kClose{281 + 2.0 / 3, 8, 22, 17};
// A part of the title art that no other control covers: the handle that moves the window.
inline constexpr QPoint kTitleArt{200, 31};
// The video area as far as the skin leaves it visible.
inline constexpr QRect kVideoArea{3, 35, 300, 221};

}  // namespace lumeq::test
