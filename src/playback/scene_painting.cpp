#include "playback/scene_painting.h"

#include <QPainter>

#include "playback/sound_picture.h"

namespace lumeq {

void paintScene(QPainter& painter, const QRect& area, const VideoScene& scene) {
    if (scene.backdrop == Backdrop::Black) painter.fillRect(area, Qt::black);
    if (scene.backdrop == Backdrop::Sound) paintSoundPicture(painter, area, QString::fromStdString(scene.station));
    if (scene.message.empty()) return;
    const QString message = QString::fromStdString(scene.message);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QRect inside = area.adjusted(4, 4, -4, -4);
    painter.setPen(Qt::black);
    painter.drawText(inside.translated(1, 1), Qt::AlignCenter | Qt::TextWordWrap, message);
    painter.setPen(Qt::white);
    painter.drawText(inside, Qt::AlignCenter | Qt::TextWordWrap, message);
}

}  // namespace lumeq
