// Small helpers every drawing of the skin starts from.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace lumeq::skin::art {

// A transparent picture of the given size, one pixel to each: for drawings made
// pixel by pixel. A scaled set doubles its pixels.
QImage canvas(int width, int height);

// The scale painter drawings are rendered at: 1 for the plain set, 2 for the "@2x" one.
void setDrawingScale(int scale);

// A transparent picture of the given size in the skin's pixels, rendered at the
// drawing scale: a painter on it draws in the skin's pixels, and a scaled
// screen gets edges drawn for its own pixels rather than stretched ones.
QImage paintedCanvas(int width, int height);

// A painter on `image` with anti-aliasing on.
void beginSmooth(QPainter& painter, QImage& image);

// Colour of row `row` of a vertical gradient that runs from `top` (row `first`)
// to `bottom` (row `last`), rounded per channel.
QColor blend(const QColor& top, const QColor& bottom, int row, int first, int last);

// The outline of lines drawn with square ends and sharp corners, as a shape to fill.
QPainterPath squareStroke(const QPainterPath& lines, qreal width);

}  // namespace lumeq::skin::art
