#include "ui/image_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumeq {

ImageWidget::ImageWidget(QWidget* parent, Fit fit) : QWidget(parent), fit_(fit) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageWidget::setPixmap(const QPixmap& pixmap) {
    if (pixmap.cacheKey() == pixmap_.cacheKey()) return;
    pixmap_ = pixmap;
    update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A finer picture shrunk to a screen scaled by 1.25 or 1.5 is resampled, not
    // thinned out pixel by pixel; at its own ratio it is drawn as it is made.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, pixmap_.devicePixelRatio() != devicePixelRatioF());
    if (fit_ == Fit::Stretch)
        painter.drawPixmap(rect(), pixmap_);
    else
        painter.drawPixmap(0, 0, shown());
}

QPixmap ImageWidget::shown() const {
    // Cut to the widget before drawing: on a screen scaled by 1.25 or 1.5 the
    // widget's last device pixel reaches past its edge, and resampling would
    // bring in a sliver of what the cut hides (a gauge's next segment).
    const QSizeF own = pixmap_.deviceIndependentSize();
    if (own.width() <= width() && own.height() <= height()) return pixmap_;
    const qreal ratio = pixmap_.devicePixelRatio();
    QPixmap cut = pixmap_.copy(QRectF(QPointF(0, 0), own.boundedTo(size()) * ratio).toRect());
    cut.setDevicePixelRatio(ratio);
    return cut;
}

void ImageWidget::mousePressEvent(QMouseEvent* e) {
    if (onPress) onPress(e->scenePosition(), e->buttons());
}

void ImageWidget::mouseMoveEvent(QMouseEvent* e) {
    if (onMove) onMove(e->scenePosition(), e->buttons());
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (onRelease) onRelease(e->scenePosition(), e->buttons());
    if (onClick && rect().contains(e->position().toPoint())) onClick();
}

void ImageWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a quick pair comes as this event instead of a press:
    // where a double-click means nothing of its own, it is a press like any other.
    if (onDoubleClick)
        onDoubleClick();
    else
        mousePressEvent(e);
}

}  // namespace lumeq
