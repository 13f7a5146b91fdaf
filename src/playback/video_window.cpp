#include "playback/video_window.h"

#include <mpv/render_gl.h>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>

#include "playback/scene_painting.h"

namespace lumeq {

namespace {

void* glProcAddress(void*, const char* name) {
    return reinterpret_cast<void*>(QOpenGLContext::currentContext()->getProcAddress(name));
}

// Called by libmpv on one of its threads: only schedule a repaint.
void frameReady(void* window) {
    QMetaObject::invokeMethod(static_cast<VideoWindow*>(window), &QWindow::requestUpdate, Qt::QueuedConnection);
}

}  // namespace

VideoWindow::VideoWindow() {
    setSurfaceType(QSurface::OpenGLSurface);
    setFlag(Qt::WindowTransparentForInput);
    setFlag(Qt::WindowDoesNotAcceptFocus);
}

VideoWindow::~VideoWindow() { freeRenderer(); }

void VideoWindow::setEngine(mpv_handle* mpv) {
    if (mpv == mpv_) return;
    freeRenderer();
    mpv_ = mpv;
    if (mpv_) makeRenderer();
    requestUpdate();
}

void VideoWindow::makeRenderer() {
    // A context current on the window now, whether or not it has been shown yet.
    create();
    if (!context_) {
        context_ = std::make_unique<QOpenGLContext>();
        context_->setFormat(requestedFormat());
        if (!context_->create()) return;  // no picture then; sound and state still work
    }
    if (!context_->makeCurrent(this)) return;
    mpv_opengl_init_params gl{&glProcAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&renderer_, mpv_, params) < 0)
        renderer_ = nullptr;
    else
        mpv_render_context_set_update_callback(renderer_, &frameReady, this);
    context_->doneCurrent();
}

void VideoWindow::freeRenderer() {
    if (!renderer_) return;
    context_->makeCurrent(this);
    mpv_render_context_free(renderer_);
    context_->doneCurrent();
    renderer_ = nullptr;
    streamFrameDrawn_ = false;
}

void VideoWindow::setScene(const VideoScene& scene) {
    if (scene == scene_) return;
    scene_ = scene;
    if (scene_.backdrop != Backdrop::Video) streamFrameDrawn_ = false;
    requestUpdate();
}

bool VideoWindow::event(QEvent* event) {
    if (event->type() != QEvent::UpdateRequest) return QWindow::event(event);
    paint();
    return true;
}

void VideoWindow::exposeEvent(QExposeEvent*) { paint(); }

// A window made smaller gets no expose: the picture is fitted anew all the same.
void VideoWindow::resizeEvent(QResizeEvent*) { requestUpdate(); }

void VideoWindow::paint() {
    if (!isExposed() || !context_ || !context_->makeCurrent(this)) return;
    QOpenGLFunctions* gl = context_->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    const qreal ratio = devicePixelRatio();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    // libmpv's frames are drawn also when they are not shown: it waits for each
    // frame it hands over to be rendered before it goes on.
    bool newFrame = false;
    if (renderer_) {
        mpv_opengl_fbo fbo{static_cast<int>(context_->defaultFramebufferObject()), pixels.width(), pixels.height(), 0};
        int flip = 1;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flip},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        // Asked before rendering: afterwards the next frame is a later one.
        mpv_render_frame_info next{};
        const bool known = mpv_render_context_get_info(renderer_, {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next}) >= 0;
        newFrame = known && (next.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(next.flags & MPV_RENDER_FRAME_INFO_REDRAW);
        if (newFrame) streamFrameDrawn_ = true;
        mpv_render_context_render(renderer_, params);
    }
    const bool picture = renderer_ && streamFrameDrawn_ && scene_.backdrop == Backdrop::Video;
    if (scene_.backdrop != Backdrop::Video || !scene_.message.empty() || !scene_.notice.empty()) {
        QOpenGLPaintDevice device(pixels);
        device.setDevicePixelRatio(ratio);
        QPainter painter(&device);
        paintScene(painter, QRect(QPoint(0, 0), size()), scene_);
    }
    context_->swapBuffers(this);
    if (picture) emit pictureShown(newFrame);
}

}  // namespace lumeq
