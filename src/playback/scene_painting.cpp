/*
 * Fills the video area's overlay with QPainter: a black fill or the sound picture as backdrop, or
 * nothing for a video backdrop so the picture beneath stays, then the centred message and the
 * larger top-left notice, each as shadowed white text.
 */
#include "playback/scene_painting.h"

#include <QPainter>

#include "playback/sound_picture.h"

namespace lumeq {

namespace {
// White on a black shadow, bold, so that it reads over any picture; scale enlarges the font.
void drawShadowed(QPainter& painter, const QRect& area, int flags, const QString& text, qreal scale) {
    painter.save();
    QFont font = painter.font();
    font.setBold(true);
    // A font given in pixels reports no point size, so scale leaves it unchanged.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * scale);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The black copy goes one pixel down and right first, then the white one on top.
    painter.drawText(area.translated(1, 1), flags | Qt::TextWordWrap, text);
    painter.setPen(Qt::white);
    painter.drawText(area, flags | Qt::TextWordWrap, text);
    painter.restore();
}
}  // namespace

void paintScene(QPainter& painter, const QRect& area, const VideoScene& scene) {
    if (scene.backdrop == Backdrop::Black) painter.fillRect(area, Qt::black);
    if (scene.backdrop == Backdrop::Sound) paintSoundPicture(painter, area, QString::fromStdString(scene.station));
    // The text keeps 4 pixels from each edge.
    const QRect inside = area.adjusted(4, 4, -4, -4);
    if (!scene.message.empty()) drawShadowed(painter, inside, Qt::AlignCenter, QString::fromStdString(scene.message), 1);
    if (!scene.notice.empty())
        drawShadowed(painter, inside, Qt::AlignTop | Qt::AlignLeft, QString::fromStdString(scene.notice), 1.4);
}

}  // namespace lumeq
