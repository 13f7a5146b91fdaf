// Small helpers every drawing of the skin starts from.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace lumeq::skin::art {

// A transparent picture of the given size.
QImage canvas(int width, int height);

// A painter on `image` with anti-aliasing on.
void beginSmooth(QPainter& painter, QImage& image);

// Colour of row `row` of a vertical gradient that runs from `top` (row `first`)
// to `bottom` (row `last`), rounded per channel.
QColor blend(const QColor& top, const QColor& bottom, int row, int first, int last);

// The outline of lines drawn with square ends and sharp corners, as a shape to fill.
QPainterPath squareStroke(const QPainterPath& lines, qreal width);

}  // namespace lumeq::skin::art
