/*
 * Paints the skin's button pictures with QPainter on scaled canvases: a rounded face or a square
 * tile first, then the shape from glyph over it. Rest looks emboss a dark glyph with a one-pixel
 * line beneath it; pressed looks switch to the lit blue colours. Each public function builds one
 * picture from scratch and returns it.
 */
#include "skin/art/buttons.h"

#include "skin/art/canvas.h"
#include "skin/art/palette.h"

#include <QLinearGradient>
#include <QPainter>

namespace lumeq::skin::art {

namespace {

// A gradient along y only, so every x on a row gets the same colour.
QLinearGradient vertical(qreal top, qreal bottom) {
    return QLinearGradient(QPointF(0, top), QPointF(0, bottom));
}

// A one-pixel light line along the upper inside of a face, fading out downwards.
void innerHighlight(QPainter& p, const QRectF& face, qreal radius, int alpha) {
    // Inset one pixel with the radius one less, the line follows the face's curve just inside its
    // border; the white fades to nothing 60% of the way down.
    QLinearGradient shine = vertical(face.top(), face.bottom());
    shine.setColorAt(0, QColor(255, 255, 255, alpha));
    shine.setColorAt(0.6, QColor(255, 255, 255, 0));
    p.setPen(QPen(QBrush(shine), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
}

void embossedGlyph(QPainter& p, const QPainterPath& shape, const QBrush& ink) {
    p.setPen(Qt::NoPen);
    p.setBrush(palette::emboss);
    // The copy one pixel lower is drawn first, so once the glyph covers it, it shows only below
    // the glyph's lower edges.
    p.drawPath(shape.translated(0, 1));
    p.setBrush(ink);
    p.drawPath(shape);
}

// Paints the rounded body of a transport or title-row button.
void roundFace(QPainter& p, const QSize& size, Face face) {
    // Offset by half a pixel and one pixel smaller, the one-pixel border falls on pixel centres
    // and stays inside the image: for 22x17 the body spans 0.5 to 21.5 across.
    const QRectF body(0.5, 0.5, size.width() - 1, size.height() - 1);
    const qreal radius = 4.5;
    const bool lit = face == Face::Pressed;
    QLinearGradient fill = vertical(body.top(), body.bottom());
    fill.setColorAt(0, lit ? palette::litTop : palette::faceTop);
    fill.setColorAt(0.5, lit ? palette::litMiddle : palette::faceMiddle);
    fill.setColorAt(1, lit ? palette::litBottom : palette::faceBottom);
    p.setPen(QPen(lit ? palette::litEdge : palette::faceEdge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, radius, radius);
    // The lit face gets a slightly softer highlight.
    innerHighlight(p, body, radius, lit ? 230 : 255);
}

}  // namespace

QImage roundButton(const QSize& size, Glyph which, Face face) {
    QImage image = paintedCanvas(size.width(), size.height());
    QPainter p;
    beginSmooth(p, image);
    roundFace(p, size, face);
    const QPainterPath shape = glyph(which, size);
    // Pressed glyphs are flat, without the emboss.
    if (face == Face::Rest) {
        embossedGlyph(p, shape, palette::ink);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(palette::litInk);
        p.drawPath(shape);
    }
    return image;
}

QImage mutedSpeakerButton() {
    const QSize size(22, 18);
    QImage image = paintedCanvas(size.width(), size.height());
    QPainter p;
    beginSmooth(p, image);
    roundFace(p, size, Face::Rest);
    const QPainterPath shape = glyph(Glyph::Speaker, size);
    // This picture always uses the rest face; the speaker is filled red and outlined thinly in a
    // darker red.
    embossedGlyph(p, shape, palette::alarm);
    p.setPen(QPen(palette::alarmEdge, 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    return image;
}

QImage tile(Glyph which, Face face) {
    const QSize size(21, 22);
    QImage image = paintedCanvas(size.width(), size.height());
    QPainter p;
    beginSmooth(p, image);
    const QRectF body(0.5, 0.5, size.width() - 1, size.height() - 1);
    const qreal radius = 2.5;
    const QPainterPath shape = glyph(which, size);

    QLinearGradient fill = vertical(body.top(), body.bottom());
    // Rest returns early: the sunken steps below are only for the pressed tile.
    if (face == Face::Rest) {
        fill.setColorAt(0, QColor(248, 248, 248));
        fill.setColorAt(1, QColor(210, 210, 210));
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.setBrush(fill);
        p.drawRoundedRect(body, radius, radius);
        innerHighlight(p, body, radius, 255);
        embossedGlyph(p, shape, palette::navy);
        return image;
    }

    // The pressed fill is darker at the top than at the bottom, the reverse of rest, which reads
    // as sunk in.
    fill.setColorAt(0, QColor(178, 178, 178));
    fill.setColorAt(1, QColor(214, 214, 214));
    p.setPen(QPen(QColor(100, 100, 100), 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, radius, radius);
    // Sunken: a shadow along the upper inside instead of a highlight.
    QLinearGradient shade = vertical(body.top(), body.bottom());
    shade.setColorAt(0, QColor(0, 0, 0, 70));
    shade.setColorAt(0.35, QColor(0, 0, 0, 0));
    p.setPen(QPen(QBrush(shade), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(1, 1, -1, -1), radius - 1, radius - 1);

    // The lit glyph: a soft halo, then the light-blue gradient.
    p.setPen(QPen(QColor(150, 210, 255, 110), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The wide, half-transparent round stroke lays a glow along the glyph's outline; the fill that
    // follows covers its inner half, leaving about 1.25 pixels of glow outside.
    p.drawPath(shape);
    const QRectF bounds = shape.boundingRect();
    // The gradient spans the glyph's own bounds rather than the tile, so its whole range shows on
    // the glyph.
    QLinearGradient lit = vertical(bounds.top(), bounds.bottom());
    lit.setColorAt(0, QColor(176, 220, 255));
    lit.setColorAt(0.5, palette::litMiddle);
    lit.setColorAt(1, palette::litBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(lit);
    p.drawPath(shape);
    return image;
}

}  // namespace lumeq::skin::art
