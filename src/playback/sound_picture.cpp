/*
 * Draws the sound-only picture: a vertical gradient, then a halo and loudspeaker drawn in a unit
 * box scaled to the area, and the station's name below them, elided to fit.
 */
#include "playback/sound_picture.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace lumeq {

namespace {

const QColor kTop(0x17, 0x1d, 0x28);
const QColor kBottom(0x0c, 0x10, 0x16);
const QColor kHalo(0x1f, 0x28, 0x36);
const QColor kSpeaker(0x7f, 0x9c, 0xc4);
const QColor kWaves(0x5a, 0x77, 0xa0);
const QColor kName(0xae, 0xb9, 0xc9);

// A loudspeaker with two sound waves, in a box from -1 to 1 each way.
void paintSpeaker(QPainter& painter) {
    QPainterPath speaker;
    speaker.addRect(QRectF(QPointF(-0.85, -0.28), QPointF(-0.5, 0.28)));
    speaker.addPolygon(QPolygonF({{-0.52, -0.28}, {-0.1, -0.7}, {-0.1, 0.7}, {-0.52, 0.28}}));
    speaker.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSpeaker);
    // simplified() merges the overlapping box and cone into one outline, so the join is filled
    // once.
    painter.drawPath(speaker.simplified());

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kWaves, 0.13, Qt::SolidLine, Qt::RoundCap));
    for (const double radius : {0.42, 0.78})
        painter.drawArc(QRectF(-0.1 - radius, -radius, 2 * radius, 2 * radius), -45 * 16, 90 * 16);
}

}  // namespace

void paintSoundPicture(QPainter& painter, const QRect& area, const QString& station) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(area.topLeft(), area.bottomLeft());
    background.setColorAt(0, kTop);
    background.setColorAt(1, kBottom);
    painter.fillRect(area, background);

    // For 640×360: size is 86.4 pixels and textHeight is 360/14 = 25.
    const double size = std::min(area.width(), area.height()) * 0.24;
    const int textHeight = std::clamp(area.height() / 14, 10, 28);
    // The half pixel shifts QRect's integer centre to the middle of its pixel; with a name, the
    // icon rises by one text height to leave room below.
    const QPointF centre(area.center().x() + 0.5,
                         area.center().y() + 0.5 - (station.isEmpty() ? 0 : textHeight));

    painter.save();
    painter.translate(centre);
    // From here one unit is half of size, so the -1..1 box spans size pixels and the 1.35 halo a
    // little more.
    painter.scale(size / 2, size / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHalo);
    painter.drawEllipse(QPointF(0, 0), 1.35, 1.35);
    paintSpeaker(painter);
    painter.restore();

    if (!station.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(textHeight);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(kName);
        // The name starts 0.8 size below the centre, past the halo's 0.675 size radius, keeping 8
        // pixels on each side.
        const QRect line(area.left() + 8, static_cast<int>(centre.y() + size * 0.8), area.width() - 16,
                         textHeight * 2);
        const QString name = QFontMetrics(font).elidedText(station, Qt::ElideRight, line.width());
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, name);
    }
    painter.restore();
}

}  // namespace lumeq
