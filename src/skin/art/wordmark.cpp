#include "skin/art/wordmark.h"

#include "skin/art/canvas.h"
#include "skin/art/palette.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace lumeq::skin::art {

namespace {

// Letters are drawn as centre lines stroked two pixels wide. Stems sit on whole
// pixels; bowls and arches are anti-aliased. x-height 7..16, cap height 3..16.
constexpr qreal kStroke = 2;
constexpr qreal kXHeight = 7, kBaseline = 16, kCapHeight = 3;

QRectF circle(QPointF c, qreal r) { return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r); }

QPainterPath lumeq() {
    QPainterPath lines;
    // L
    lines.moveTo(3, kCapHeight);
    lines.lineTo(3, kBaseline);
    lines.moveTo(4, kBaseline - 1);
    lines.lineTo(10, kBaseline - 1);
    // u: left stem into a round bottom, right stem to the baseline
    lines.moveTo(13, kXHeight);
    lines.lineTo(13, 12);
    lines.arcTo(circle({16, 12}, 3), 180, 180);
    lines.moveTo(19, kXHeight);
    lines.lineTo(19, kBaseline);
    // m: a stem and two arches
    lines.moveTo(23, kXHeight);
    lines.lineTo(23, kBaseline);
    for (qreal left : {23.0, 29.0}) {
        lines.moveTo(left, 11);
        lines.arcTo(circle({left + 3, 11}, 3), 180, -180);
        lines.lineTo(left + 6, kBaseline);
    }
    // e: a bar and a bowl open at the lower right
    lines.moveTo(39.5, 11);
    lines.lineTo(46, 11);
    lines.arcMoveTo(circle({42.5, 11.5}, 3.5), 0);
    lines.arcTo(circle({42.5, 11.5}, 3.5), 0, 300);
    // q: a bowl and a stem with a descender
    lines.addEllipse(circle({53.5, 11.5}, 3.5));
    lines.moveTo(57, kXHeight);
    lines.lineTo(57, 20);

    return squareStroke(lines, kStroke);
}

QPainterPath tv() {
    QPainterPath lines;
    lines.moveTo(66, 7);
    lines.lineTo(74, 7);
    lines.moveTo(70, 7);
    lines.lineTo(70, 15);
    lines.moveTo(76, 6);
    lines.lineTo(80, 15);
    lines.lineTo(84, 6);
    return squareStroke(lines, 2.2);
}

}  // namespace

QImage wordmark() {
    QImage logo = paintedCanvas(91, 21);
    QPainter p;
    beginSmooth(p, logo);
    p.setPen(Qt::NoPen);

    const QPainterPath name = lumeq();
    p.setBrush(palette::emboss);
    p.drawPath(name.translated(0, 1));
    p.setBrush(palette::ink);
    p.drawPath(name);

    const QRectF badge(61.5, 2.5, 28, 16);
    QLinearGradient fill(badge.topLeft(), badge.bottomLeft());
    fill.setColorAt(0, palette::litMiddle);
    fill.setColorAt(1, palette::litBottom);
    p.setPen(QPen(palette::litEdge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(badge, 3.5, 3.5);
    // Gloss over the upper half of the badge.
    QLinearGradient gloss(badge.topLeft(), QPointF(badge.left(), badge.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 120));
    gloss.setColorAt(1, QColor(255, 255, 255, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(badge.left() + 1, badge.top() + 1, badge.width() - 2, badge.height() / 2 - 1), 2.5, 2.5);

    const QPainterPath letters = tv();
    p.setBrush(QColor(12, 40, 100, 150));
    p.drawPath(letters.translated(0, 1));
    p.setBrush(Qt::white);
    p.drawPath(letters);
    return logo;
}

}  // namespace lumeq::skin::art
