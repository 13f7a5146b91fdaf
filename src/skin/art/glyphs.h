// The glyphs of the skin buttons as filled outlines, placed for the face they sit on.
#pragma once

#include <QPainterPath>
#include <QSize>

namespace lumeq::skin::art {

enum class Glyph {
    Cross, Bar, Play, Pause, Square, Minus, Plus, SpeakerWithWaves, Speaker,  // round buttons
    LetterI, QuestionMark, LetterT, LetterH, LetterL,                         // tiles
};

// The glyph centred on a face of `face` pixels. Straight strokes sit on whole
// pixels so that they stay crisp; only curves and diagonals are anti-aliased.
QPainterPath glyph(Glyph which, const QSize& face);

}  // namespace lumeq::skin::art
