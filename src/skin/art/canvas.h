// Small helpers every drawing of the skin starts from.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

namespace lumeq::skin::art {

// A transparent picture of the given size.
QImage canvas(int width, int height);

// A painter on `image` with anti-aliasing on.
void beginSmooth(QPainter& painter, QImage& image);

// Colour of row `row` of a vertical gradient that runs from `top` (row `first`)
// to `bottom` (row `last`), rounded per channel.
QColor blend(const QColor& top, const QColor& bottom, int row, int first, int last);

}  // namespace lumeq::skin::art
