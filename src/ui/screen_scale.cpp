/*
 * Converts between server and Qt pixels by scaling the offset from the screen's origin.
 */
#include "ui/screen_scale.h"

#include <cmath>

namespace lumeq {

QPointF ScreenScale::toQt(QPoint server) const { return QPointF(origin) + QPointF(server - origin) / ratio; }

QPoint ScreenScale::toServer(QPointF qt) const {
    // With origin (0,0) and ratio 1.5, Qt x 7 gives server x 10.5, which lround makes 11.
    const QPointF server = QPointF(origin) + (qt - QPointF(origin)) * ratio;
    return {static_cast<int>(std::lround(server.x())), static_cast<int>(std::lround(server.y()))};
}

}  // namespace lumeq
