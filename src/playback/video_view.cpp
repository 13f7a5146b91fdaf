#include "playback/video_view.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "playback/video_window.h"

namespace lumeq {

VideoView::VideoView(QWidget* parent)
    : QWidget(parent),
      surface_(new VideoWindow),
      container_(QWidget::createWindowContainer(surface_, this)) {
    // The container owns the video window from here on.
    container_->setFocusPolicy(Qt::NoFocus);
    container_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(surface_, &VideoWindow::pictureShown, this, &VideoView::pictureShown);
}

// The video window, and libmpv's render context with it, goes with the container.
VideoView::~VideoView() = default;

void VideoView::setScene(const VideoScene& scene) { surface_->setScene(scene); }

const VideoScene& VideoView::scene() const { return surface_->scene(); }

bool VideoView::isValid() const { return surface_->isValid(); }

void VideoView::setEngine(mpv_handle* mpv) { surface_->setEngine(mpv); }

void VideoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    container_->setGeometry(rect());
}

void VideoView::keyPressEvent(QKeyEvent* event) {
    if (isWindow() && event->key() == Qt::Key_Escape) {
        emit leaveFullScreenAsked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VideoView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isWindow()) {
        emit leaveFullScreenAsked();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// A close of the full-screen window (Alt+F4) brings the picture back rather
// than losing it.
void VideoView::closeEvent(QCloseEvent* event) {
    if (!isWindow()) return QWidget::closeEvent(event);
    event->ignore();
    emit leaveFullScreenAsked();
}

}  // namespace lumeq
