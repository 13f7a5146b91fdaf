#pragma once
// The picture the video area shows while a stream of sound alone plays: a dark
// background with a small loudspeaker and the station's name, scaled to the area.
#include <QRect>
#include <QString>

class QPainter;

namespace lumeq {

void paintSoundPicture(QPainter& painter, const QRect& area, const QString& station);

}  // namespace lumeq
