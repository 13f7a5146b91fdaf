#include "playback/video_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

#include "playback/scene_painting.h"
#include "playback/video_window.h"

namespace lumeq {

VideoView::VideoView(QWidget* parent) : QWidget(parent), home_(parent) {}

// The video window, and libmpv's render context with it, goes with the container.
VideoView::~VideoView() = default;

void VideoView::setScene(const VideoScene& scene) {
    if (scene == scene_) return;
    scene_ = scene;
    if (window_)
        window_->setScene(scene_);
    else
        update();
}

void VideoView::setEngine(mpv_handle* mpv) {
    mpv_ = mpv;
    if (window_) window_->setEngine(mpv);
}

void VideoView::openVideoWindow() {
    if (window_ || !mpv_) return;
    window_ = new VideoWindow;
    window_->setScene(scene_);
    container_ = QWidget::createWindowContainer(window_, this);  // owns the window from here on
    container_->setFocusPolicy(Qt::NoFocus);
    container_->setAttribute(Qt::WA_TransparentForMouseEvents);
    container_->setGeometry(rect());
    container_->show();
    connect(window_, &VideoWindow::pictureShown, this, &VideoView::pictureShown);
    window_->setEngine(mpv_);
}

// Only until the video window covers the widget.
void VideoView::paintEvent(QPaintEvent*) {
    if (window_) return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    paintScene(painter, rect(), scene_);
}

void VideoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (container_) container_->setGeometry(rect());
}

void VideoView::keyPressEvent(QKeyEvent* event) {
    if (isWindow() && event->key() == Qt::Key_Escape) {
        emit leaveFullScreenAsked();
        return;
    }
    // The player's keys work in full screen as in the window the picture came from.
    if (isWindow() && home_) {
        QCoreApplication::sendEvent(home_->window(), event);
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
