#pragma once
// Between the X server's pixels and Qt's pixels on a scaled screen (Xft.dpi,
// QT_SCALE_FACTOR). The windows reason in Qt's pixels, the ones the skin is laid
// out in; the X server knows where a window really is only in its own. A Qt
// pixel is a fraction of a server pixel at 1.25 or 1.5, so places read from the
// server keep that fraction: rounded, two windows meant to touch could stand a
// server pixel apart.
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

namespace lumeq {

struct ScreenScale {
    QPoint origin;       // the screen's top-left, the same in both (Qt scales around it)
    double ratio = 1.0;  // server pixels to a Qt pixel: the window's device pixel ratio

    QPointF toQt(QPoint server) const;
    QSizeF toQt(QSize server) const { return QSizeF(server) / ratio; }
    // The server pixel where a place in Qt's pixels falls.
    QPoint toServer(QPointF qt) const;
    // The server's whole pixels nearest to a size in Qt's pixels.
    QSize toServer(QSizeF qt) const { return (qt * ratio).toSize(); }
};

}  // namespace lumeq
