#pragma once
// What the video area draws over the picture for a scene: black or the sound
// picture as its backdrop (the picture itself is libmpv's to draw), and the
// message over it, and the notice at the top. The video window draws it with its picture; the widget
// beneath draws it alone until the first stream brings the window.
#include <QRect>

#include "playback/video_scene.h"

class QPainter;

namespace lumeq {

void paintScene(QPainter& painter, const QRect& area, const VideoScene& scene);

}  // namespace lumeq
