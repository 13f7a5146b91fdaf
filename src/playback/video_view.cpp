#include "playback/video_view.h"

#include <mpv/render_gl.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>

#include "playback/sound_picture.h"

namespace lumeq {

namespace {

void* glProcAddress(void*, const char* name) {
    return reinterpret_cast<void*>(QOpenGLContext::currentContext()->getProcAddress(name));
}

// Called by libmpv on one of its threads: only schedule a repaint.
void frameReady(void* view) {
    QMetaObject::invokeMethod(static_cast<VideoView*>(view), qOverload<>(&QWidget::update),
                              Qt::QueuedConnection);
}

}  // namespace

VideoView::VideoView(mpv_handle* mpv, QWidget* parent) : QOpenGLWidget(parent), mpv_(mpv) {
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (pictureInLastPaint_) emit pictureShown(newFrameInLastPaint_);
    });
}

VideoView::~VideoView() {
    // The GL context outlives this part of the object; its last signal must not reach it.
    if (context()) disconnect(context(), nullptr, this, nullptr);
    makeCurrent();
    freeRenderer();
    doneCurrent();
}

void VideoView::setScene(const VideoScene& scene) {
    if (scene == scene_) return;
    scene_ = scene;
    if (scene_.backdrop != Backdrop::Video) streamFrameDrawn_ = pictureInLastPaint_ = false;
    update();
}

void VideoView::initializeGL() {
    mpv_opengl_init_params gl{&glProcAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&renderer_, mpv_, params) < 0) {
        renderer_ = nullptr;  // no picture then; sound and state still work
        return;
    }
    mpv_render_context_set_update_callback(renderer_, &frameReady, this);
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        freeRenderer();
        doneCurrent();
    });
}

void VideoView::freeRenderer() {
    mpv_render_context_free(renderer_);
    renderer_ = nullptr;
}

void VideoView::paintGL() {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    // libmpv's frames are drawn also when they are not shown: it waits for each
    // frame it hands over to be rendered before it goes on.
    if (renderer_) {
        const qreal ratio = devicePixelRatioF();
        mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                           static_cast<int>(width() * ratio), static_cast<int>(height() * ratio), 0};
        int flip = 1;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flip},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        // Asked before rendering: afterwards the next frame is a later one.
        mpv_render_frame_info next{};
        const bool known = mpv_render_context_get_info(renderer_, {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next}) >= 0;
        newFrameInLastPaint_ = known && (next.flags & MPV_RENDER_FRAME_INFO_PRESENT)
                               && !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW);
        if (newFrameInLastPaint_) streamFrameDrawn_ = true;
        mpv_render_context_render(renderer_, params);
    }
    pictureInLastPaint_ = renderer_ && streamFrameDrawn_ && scene_.backdrop == Backdrop::Video;
    if (scene_.backdrop == Backdrop::Video && scene_.message.empty()) return;
    QPainter painter(this);
    if (scene_.backdrop == Backdrop::Black) painter.fillRect(rect(), Qt::black);
    if (scene_.backdrop == Backdrop::Sound)
        paintSoundPicture(painter, rect(), QString::fromStdString(scene_.station));
    if (scene_.message.empty()) return;
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QRect area = rect().adjusted(4, 4, -4, -4);
    painter.setPen(Qt::black);
    painter.drawText(area.translated(1, 1), Qt::AlignCenter | Qt::TextWordWrap, message());
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, message());
}

void VideoView::keyPressEvent(QKeyEvent* event) {
    if (isWindow() && event->key() == Qt::Key_Escape) {
        emit leaveFullScreenAsked();
        return;
    }
    QOpenGLWidget::keyPressEvent(event);
}

void VideoView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isWindow()) {
        emit leaveFullScreenAsked();
        return;
    }
    QOpenGLWidget::mouseDoubleClickEvent(event);
}

// A close of the full-screen window (Alt+F4) brings the picture back rather
// than losing it.
void VideoView::closeEvent(QCloseEvent* event) {
    if (!isWindow()) return QOpenGLWidget::closeEvent(event);
    event->ignore();
    emit leaveFullScreenAsked();
}

}  // namespace lumeq
