/*
 * Drawing helpers for the skin: blank pictures, one drawing scale shared by all painter-made
 * pictures, per-row gradient colours and a stroke-to-outline helper.
 */
#include "skin/art/canvas.h"

#include <QPainterPathStroker>
#include <cmath>

namespace lumeq::skin::art {

namespace {
// Read by each later paintedCanvas call, so it must be set before a set of pictures is drawn.
int drawingScale = 1;
}

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void setDrawingScale(int scale) { drawingScale = scale; }

QImage paintedCanvas(int width, int height) {
    QImage image = canvas(width * drawingScale, height * drawingScale);
    // At scale 2 a 22x17 request gives a 44x34 image whose painter still works in 22x17 units.
    image.setDevicePixelRatio(drawingScale);
    return image;
}

void beginSmooth(QPainter& painter, QImage& image) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
}

QColor blend(const QColor& top, const QColor& bottom, int row, int first, int last) {
    // t runs from 0 at first to 1 at last; equal ends give top instead of a division by zero. For
    // 228 to 203 over rows 1 to 145, row 73 gives t 0.5 and 215.5, rounded to 216.
    const double t = last == first ? 0.0 : double(row - first) / double(last - first);
    auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(top.red(), bottom.red()), channel(top.green(), bottom.green()),
                  channel(top.blue(), bottom.blue()));
}

QPainterPath squareStroke(const QPainterPath& lines, qreal width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(lines).simplified();
}

}  // namespace lumeq::skin::art
