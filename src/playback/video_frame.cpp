/*
 * Keeps the video view where pictureArea puts it inside the frame, recomputing on resize, move,
 * mode and skin changes. setFullScreen reparents the view into a frameless top-level window on the
 * frame's screen and back again. placeView does nothing while the view is out.
 */
#include "playback/video_frame.h"

#include <QScreen>

#include "playback/video_view.h"

namespace lumeq {

VideoFrame::VideoFrame(QWidget* parent) : QWidget(parent), view_(new VideoView(this)) {
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    connect(view_, &VideoView::leaveFullScreenAsked, this, [this] { setFullScreen(false); });
}

VideoFrame::~VideoFrame() {
    delete view_;  // also when it is out in a full-screen window of its own
}

void VideoFrame::setEngine(mpv_handle* mpv) {
    // Leaves full screen before the view loses its engine.
    if (!mpv) setFullScreen(false);
    view_->setEngine(mpv);
}

bool VideoFrame::isFullScreen() const { return view_->isWindow(); }

void VideoFrame::setFullScreen(bool on) {
    if (on == isFullScreen()) return;
    // Focus must not point across the move: Qt would keep a stale focus child.
    view_->clearFocus();
    if (on) {
        // Taken from the frame before the view is unparented.
        QScreen* where = screen();
        view_->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
        view_->setFocusPolicy(Qt::StrongFocus);  // for Esc
        PictureSetting whole = setting_;
        whole.fullScreen = true;
        whole.screen = where->geometry();
        // With fullScreen set, pictureArea returns the screen's geometry unchanged.
        view_->setGeometry(pictureArea(whole));
        view_->showFullScreen();
        view_->activateWindow();
        view_->setFocus();
    } else {
        view_->setFocusPolicy(Qt::NoFocus);  // the skin keeps the keyboard
        // setParent hides a widget, hence the show below.
        view_->setParent(this, Qt::Widget);
        placeView();
        view_->show();
    }
}

void VideoFrame::setUiMode(UiMode mode) {
    setting_.mode = mode;
    placeView();
}

void VideoFrame::setSkinCoversFrom(int windowRow) {
    setting_.skinCoversFrom = windowRow;
    placeView();
}

void VideoFrame::placeView() {
    if (isFullScreen()) return;
    // Left and top matter too: pictureArea rounds against them at the device pixel ratio, which is
    // why a move also re-places the view.
    setting_.control = geometry();
    setting_.ratio = devicePixelRatioF();
    view_->setGeometry(pictureArea(setting_));
}

void VideoFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeView();
}

void VideoFrame::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placeView();
}

}  // namespace lumeq
