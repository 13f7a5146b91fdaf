#include "skin/art/backgrounds.h"

#include "skin/art/canvas.h"
#include "skin/art/palette.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace lumeq::skin::art {

namespace {

QColor grey(int level) { return QColor(level, level, level); }

// A one-pixel-wide strip: rows first..last run from `top` to `bottom`.
void gradientRows(QImage& strip, int first, int last, int top, int bottom) {
    for (int y = first; y <= last; ++y)
        strip.setPixelColor(0, y, blend(grey(top), grey(bottom), y, first, last));
}

}  // namespace

QImage titleArt() {
    QImage strip = canvas(1, 146);
    strip.setPixelColor(0, 0, grey(255));
    gradientRows(strip, 1, 145, 228, 203);
    return strip;
}

QImage middleStrip() {
    QImage strip = canvas(2, 1);
    strip.fill(grey(203));
    return strip;
}

QImage lowerArt() {
    QImage strip = canvas(1, 146);
    gradientRows(strip, 0, 144, 203, 178);
    strip.setPixelColor(0, 145, grey(127));
    return strip;
}

QImage bottomBar() {
    QImage strip = canvas(1, 29);
    gradientRows(strip, 0, 27, 182, 178);
    strip.setPixelColor(0, 28, grey(127));
    return strip;
}

QImage separator() {
    QImage line = canvas(2, 22);
    for (int y = 0; y < line.height(); ++y) {
        line.setPixelColor(0, y, palette::engraveDark);
        line.setPixelColor(1, y, palette::engraveLight);
    }
    return line;
}

QImage resizeGrip() {
    // Ribs run at 45 degrees; d counts diagonals from the lower right corner.
    // Each rib is a light row (lit from the upper left) over a dark row.
    QImage grip = canvas(15, 14);
    for (int y = 0; y < grip.height(); ++y)
        for (int x = 0; x < grip.width(); ++x) {
            const int d = (grip.width() - 1 - x) + (grip.height() - 1 - y);
            if (d < 1 || d > 12)
                continue;
            switch (d % 4) {
            case 1: grip.setPixelColor(x, y, grey(118)); break;
            case 2: grip.setPixelColor(x, y, grey(140)); break;
            case 3: grip.setPixelColor(x, y, grey(250)); break;
            default: break;
            }
        }
    return grip;
}

QImage volumeGauge() {
    // Five segments on a six-pixel pitch, one per volume step of 20: the gauge is
    // shown cropped to 6.2 pixels per step, and whichever way a crop is rounded it
    // ends in a gap, so every level shows whole segments only.
    const int width = 31;
    QImage gauge = paintedCanvas(width, 18);
    QPainter p;
    beginSmooth(p, gauge);
    const qreal base = 14, leftTop = 11, rightTop = 3;
    auto topAt = [&](qreal x) { return leftTop + (rightTop - leftTop) * x / width; };
    for (int step = 0; step < 5; ++step) {
        const qreal left = 6 * step + 1, right = left + 5;
        QPainterPath segment;
        segment.moveTo(left, base);
        segment.lineTo(left, topAt(left));
        segment.lineTo(right, topAt(right));
        segment.lineTo(right, base);
        segment.closeSubpath();
        QLinearGradient fill(QPointF(0, rightTop), QPointF(0, base));
        fill.setColorAt(0, palette::litTop);
        fill.setColorAt(0.45, palette::litMiddle);
        fill.setColorAt(1, palette::litBottom);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(segment);
        // A darker rim on the right and lower edges gives each segment some depth.
        p.setBrush(palette::litEdge);
        p.drawRect(QRectF(left, base - 1, 5, 1));
        p.drawRect(QRectF(right - 1, topAt(right), 1, base - topAt(right)));
    }
    return gauge;
}

}  // namespace lumeq::skin::art
