// The one palette of the skin: neutral greys for faces and backgrounds, a slate
// ink for glyphs on grey, a navy ink for the tiles, and the "lit" blues shared by
// pressed buttons, the volume gauge, the logo and the maker's mark.
#pragma once

#include <QColor>

namespace lumeq::skin::art::palette {

inline const QColor ink(44, 50, 60);           // glyphs on grey buttons
inline const QColor navy(26, 64, 140);         // glyphs on grey tiles
inline const QColor emboss(255, 255, 255, 160);  // light line under a glyph

inline const QColor faceTop(252, 252, 252);
inline const QColor faceMiddle(226, 226, 226);
inline const QColor faceBottom(198, 198, 198);
inline const QColor faceEdge(120, 120, 120);

inline const QColor litTop(214, 237, 255);
inline const QColor litMiddle(124, 184, 250);
inline const QColor litBottom(50, 122, 222);
inline const QColor litEdge(24, 76, 160);
inline const QColor litInk(14, 32, 72);

inline const QColor alarm(216, 40, 32);        // the muted speaker
inline const QColor alarmEdge(140, 18, 14);

inline const QColor engraveDark(127, 127, 127);
inline const QColor engraveLight(229, 229, 229);

}  // namespace lumeq::skin::art::palette
