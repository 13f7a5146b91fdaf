/*
 * Builds each button and tile glyph as one filled QPainterPath centred on a face. The helpers turn
 * centre lines into strokes, merge rectangles, trace circle arcs and build a speaker body with its
 * cone. glyph then picks a shape for each enumerator from the face's centre and unites those
 * pieces into a single outline.
 */
#include "skin/art/glyphs.h"

#include <QPainterPathStroker>

namespace lumeq::skin::art {

namespace {

// Returns the outline of a line `width` pixels wide around centreLine, so the result can be filled
// and united with other filled parts.
QPainterPath stroked(const QPainterPath& centreLine, qreal width, Qt::PenCapStyle cap) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centreLine);
}

QPainterPath boxes(std::initializer_list<QRectF> parts) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);  // overlapping parts must merge, not cancel
    for (const QRectF& r : parts)
        path.addRect(r);
    return path.simplified();
}

QPainterPath arc(QPointF centre, qreal radius, qreal from, qreal sweep) {
    QPainterPath path;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // arcMoveTo puts the path's start on the circle at angle `from`, in degrees counterclockwise
    // from three o'clock, so arcTo draws no line in from the origin.
    path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    return path;
}

// A speaker whose cone opens at x = mouth, vertically centred on cy.
QPainterPath speaker(qreal mouth, qreal cy) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // The body spans x from mouth - 6.5 to mouth - 3.5 and is four pixels high; the cone starts
    // where the body ends and widens from four to ten pixels at the mouth.
    path.addRect(QRectF(mouth - 6.5, cy - 2, 3, 4));
    QPolygonF cone;
    cone << QPointF(mouth - 3.5, cy - 2) << QPointF(mouth, cy - 5) << QPointF(mouth, cy + 5)
         << QPointF(mouth - 3.5, cy + 2);
    path.addPolygon(cone);
    path.closeSubpath();
    return path.simplified();
}

}  // namespace

QPainterPath glyph(Glyph which, const QSize& face) {
    // For a 22x22 face, cx = cy = 11 and top = 6, so the letters span rows 6 to 16.
    const qreal cx = face.width() / 2.0;
    const qreal cy = face.height() / 2.0;
    // The tiles' letters are ten pixels tall: stems three pixels wide, bars two tall.
    const qreal top = cy - 5;
    switch (which) {
    case Glyph::Cross: {
        QPainterPath lines;
        lines.moveTo(cx - 3.5, cy - 3.5);
        lines.lineTo(cx + 3.5, cy + 3.5);
        lines.moveTo(cx + 3.5, cy - 3.5);
        lines.lineTo(cx - 3.5, cy + 3.5);
        return stroked(lines, 2.2, Qt::RoundCap).simplified();
    }
    case Glyph::Bar:
        return boxes({QRectF(cx - 4, cy + 1.5, 8, 2)});
    case Glyph::Play: {
        QPainterPath triangle;
        triangle.moveTo(cx - 3, cy - 4.5);
        triangle.lineTo(cx + 4, cy);
        triangle.lineTo(cx - 3, cy + 4.5);
        triangle.closeSubpath();
        // Uniting the triangle with a thin round-capped stroke rounds its corners and grows it by
        // 0.4 on every side.
        return triangle.united(stroked(triangle, 0.8, Qt::RoundCap));
    }
    case Glyph::Pause:
        return boxes({QRectF(cx - 3, cy - 4, 2, 8), QRectF(cx + 1, cy - 4, 2, 8)});
    case Glyph::Square: {
        QPainterPath square;
        square.addRoundedRect(QRectF(cx - 4, cy - 4, 8, 8), 1.2, 1.2);
        return square;
    }
    case Glyph::Minus:
        return boxes({QRectF(cx - 4, cy - 1, 8, 2)});
    case Glyph::Plus:
        return boxes({QRectF(cx - 4, cy - 1, 8, 2), QRectF(cx - 1, cy - 4, 2, 8)});
    case Glyph::SpeakerWithWaves: {
        // The mouth sits just right of centre so that both waves fit; they have radii 2.6 and 5.2
        // and run from -50 to 50 degrees, so the outer one reaches cx + 5.7.
        const qreal mouth = cx + 0.5;
        QPainterPath waves = arc({mouth, cy}, 2.6, -50, 100);
        waves.addPath(arc({mouth, cy}, 5.2, -50, 100));
        return speaker(mouth, cy).united(stroked(waves, 1.4, Qt::RoundCap));
    }
    case Glyph::Speaker:
        // Without waves the mouth moves to cx + 3.5, so the speaker spans cx - 3 to cx + 3.5.
        return speaker(cx + 3.5, cy);
    case Glyph::LetterI: {
        QPainterPath dot;
        dot.addRoundedRect(QRectF(cx - 1.5, top - 1, 3, 3), 0.8, 0.8);
        return dot.united(boxes({QRectF(cx - 1.5, top + 3, 3, 7), QRectF(cx - 3.5, top + 3, 2, 2),
                                 QRectF(cx - 3.5, top + 8, 7, 2)}));
    }
    case Glyph::QuestionMark: {
        QPainterPath hook = arc({cx, top + 3.4}, 2.9, 160, -235);
        hook.lineTo(cx, top + 6.6);  // bend into a short upright stem above the dot
        hook.lineTo(cx, top + 7.2);
        QPainterPath dot;
        dot.addRoundedRect(QRectF(cx - 1.5, top + 8, 3, 2), 0.6, 0.6);
        // The flat cap ends the stem square at top + 7.2, which leaves a 0.8-pixel gap above the
        // dot at top + 8.
        return stroked(hook, 2.5, Qt::FlatCap).united(dot);
    }
    case Glyph::LetterT:
        return boxes({QRectF(cx - 5.5, top, 11, 2), QRectF(cx - 1.5, top + 2, 3, 8)});
    case Glyph::LetterH:
        return boxes({QRectF(cx - 5.5, top, 3, 10), QRectF(cx + 2.5, top, 3, 10),
                      QRectF(cx - 2.5, top + 4, 5, 2)});
    case Glyph::LetterL:
        return boxes({QRectF(cx - 4.5, top, 3, 10), QRectF(cx - 1.5, top + 8, 6, 2)});
    }
    // Reached only for a value outside the enumerators; an empty path draws nothing.
    return {};
}

}  // namespace lumeq::skin::art
