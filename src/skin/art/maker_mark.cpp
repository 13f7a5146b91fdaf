#include "skin/art/maker_mark.h"

#include "skin/art/canvas.h"
#include "skin/art/palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace lumeq::skin::art {

namespace {

// The maker's name in a five-by-seven pixel face: at this size whole pixels read
// better than any outline font.
struct Letter {
    char name;
    const char* rows[7];
};
const Letter kLetters[] = {
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
};

// Square dots on the skin's pixel grid, so the scaled set keeps them square.
void pixelText(QPainter& p, const char* text, int left, int top, const QColor& colour) {
    for (const char* c = text; *c; ++c, left += 7)
        for (const Letter& letter : kLetters)
            if (letter.name == *c)
                for (int y = 0; y < 7; ++y)
                    for (int x = 0; x < 5; ++x)
                        if (letter.rows[y][x] == '#')
                            p.fillRect(QRectF(left + x, top + y, 1, 1), colour);
}

QPainterPath monogram() {
    const QPointF centre(32.5, 29);
    const qreal radius = 16;
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath lines;
    // G: a ring open at the upper right, closing with a bar into the middle.
    lines.arcMoveTo(ring, 45);
    lines.arcTo(ring, 45, 315);
    lines.lineTo(centre.x() + 4, centre.y());
    // L inside it.
    lines.moveTo(25.5, 19);
    lines.lineTo(25.5, 37.5);
    lines.lineTo(33, 37.5);
    return squareStroke(lines, 5);
}

}  // namespace

QImage makerMark() {
    const QRectF area(0, 0, 65, 74);
    QImage mark = paintedCanvas(65, 74);
    QPainter p;
    beginSmooth(p, mark);
    QLinearGradient ground(0, 0, 0, area.height());
    ground.setColorAt(0, QColor(38, 80, 152));
    ground.setColorAt(1, QColor(10, 24, 58));
    p.fillRect(area, ground);
    QRadialGradient halo(QPointF(32.5, 26), 30);
    halo.setColorAt(0, QColor(140, 200, 255, 90));
    halo.setColorAt(1, QColor(140, 200, 255, 0));
    p.fillRect(area, halo);

    const QPainterPath shape = monogram();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(shape.translated(0, 1.5));
    QLinearGradient lit(0, 11, 0, 47);
    lit.setColorAt(0, palette::litTop);
    lit.setColorAt(1, palette::litMiddle);
    p.setBrush(lit);
    p.drawPath(shape);

    p.setBrush(QColor(124, 184, 250, 110));
    p.drawRect(QRectF(14, 53, 37, 1));
    pixelText(p, "LUMEQ", 15, 58, QColor(220, 236, 255));
    return mark;
}

}  // namespace lumeq::skin::art
