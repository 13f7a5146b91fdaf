// The two button looks of the player window: rounded grey buttons (title row and
// transport row) and square grey tiles (the right-hand group).
#pragma once

#include "skin/art/glyphs.h"

#include <QImage>

namespace lumeq::skin::art {

enum class Face { Rest, Pressed };

// Rest: a grey face with a dark glyph. Pressed: the same glyph on a blue, lit face.
QImage roundButton(const QSize& size, Glyph which, Face face);

// The rest face with a red speaker and no sound waves: the sound is off.
QImage mutedSpeakerButton();

// Rest: a raised grey tile with a navy glyph. Pressed: a sunken tile with the glyph
// in a light-blue gradient.
QImage tile(Glyph which, Face face);

}  // namespace lumeq::skin::art
