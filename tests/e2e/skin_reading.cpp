#include "skin_reading.h"

#include <algorithm>
#include <cstdlib>

namespace lumeq::test {

namespace {

// The gauge's segments are blue on the grey bottom bar.
bool lit(QRgb pixel) { return qBlue(pixel) - qRed(pixel) > 60; }

bool black(QRgb pixel) { return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 40; }

}  // namespace

QImage look(const QImage& window, const Spot& control) { return window.copy(control.inside()); }

int gaugeSegments(const QImage& window) {
    // A row low in the wedge, where every segment is at its full width.
    const int row = static_cast<int>(kGauge.top) + 12;
    int segments = 0;
    bool inSegment = false;
    const QRect gauge = kGauge.inside();
    for (int x = gauge.left(); x <= gauge.right(); ++x) {
        const bool on = lit(window.pixel(x, row));
        if (on && !inSegment) ++segments;
        inSegment = on;
    }
    return segments;
}

int pixelsNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - colour.red()) <= tolerance && std::abs(qGreen(p) - colour.green()) <= tolerance &&
                std::abs(qBlue(p) - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

std::optional<int> pictureTop(const QImage& window) {
    for (int y = kVideoArea.top(); y <= kVideoArea.bottom(); ++y)
        for (int x = kVideoArea.left() + 5; x <= kVideoArea.right() - 5; ++x)
            if (!black(window.pixel(x, y))) return y;
    return std::nullopt;
}

bool skinDrawn(const QImage& window, double ratio) {
    // Between the mute and the about buttons, a few rows into the bottom bar,
    // which the skin keeps at the window's bottom whatever its size.
    const QPoint spot(static_cast<int>(165 * ratio), window.height() - static_cast<int>(28 * ratio));
    if (!window.rect().contains(spot)) return false;
    const QRgb p = window.pixel(spot);
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 150 && qRed(p) < 210;
}

}  // namespace lumeq::test
