#include "playback/video_window.h"

#include <mpv/render_gl.h>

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
void frameReady(void* window) {
    QMetaObject::invokeMethod(static_cast<VideoWindow*>(window), qOverload<>(&QPaintDeviceWindow::update),
                              Qt::QueuedConnection);
}

}  // namespace

// NoPartialUpdate: libmpv draws straight into the window's own framebuffer,
// with no copy in between.
VideoWindow::VideoWindow() : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate) {
    setFlag(Qt::WindowTransparentForInput);
    setFlag(Qt::WindowDoesNotAcceptFocus);
    connect(this, &QOpenGLWindow::frameSwapped, this, [this] {
        if (pictureInLastPaint_) emit pictureShown(newFrameInLastPaint_);
    });
}

VideoWindow::~VideoWindow() { freeRenderer(); }

void VideoWindow::setEngine(mpv_handle* mpv) {
    if (mpv == mpv_) return;
    freeRenderer();
    mpv_ = mpv;
    // A context made before the engine came gets its renderer now; else initializeGL makes it.
    if (mpv_ && isValid()) {
        makeCurrent();
        makeRenderer();
        doneCurrent();
    }
    update();
}

void VideoWindow::freeRenderer() {
    if (!renderer_) return;
    makeCurrent();
    mpv_render_context_free(renderer_);
    doneCurrent();
    renderer_ = nullptr;
    streamFrameDrawn_ = pictureInLastPaint_ = false;
}

void VideoWindow::setScene(const VideoScene& scene) {
    if (scene == scene_) return;
    scene_ = scene;
    if (scene_.backdrop != Backdrop::Video) streamFrameDrawn_ = pictureInLastPaint_ = false;
    update();
}

void VideoWindow::initializeGL() {
    if (mpv_) makeRenderer();
}

void VideoWindow::makeRenderer() {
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
}

void VideoWindow::paintGL() {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    // libmpv's frames are drawn also when they are not shown: it waits for each
    // frame it hands over to be rendered before it goes on.
    if (renderer_) {
        const qreal ratio = devicePixelRatio();
        mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), qRound(width() * ratio),
                           qRound(height() * ratio), 0};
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
    if (scene_.backdrop != Backdrop::Video || !scene_.message.empty()) paintOverVideo();
}

void VideoWindow::paintOverVideo() {
    QPainter painter(this);
    const QRect area(QPoint(0, 0), size());
    if (scene_.backdrop == Backdrop::Black) painter.fillRect(area, Qt::black);
    if (scene_.backdrop == Backdrop::Sound) paintSoundPicture(painter, area, QString::fromStdString(scene_.station));
    if (scene_.message.empty()) return;
    const QString message = QString::fromStdString(scene_.message);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QRect inside = area.adjusted(4, 4, -4, -4);
    painter.setPen(Qt::black);
    painter.drawText(inside.translated(1, 1), Qt::AlignCenter | Qt::TextWordWrap, message);
    painter.setPen(Qt::white);
    painter.drawText(inside, Qt::AlignCenter | Qt::TextWordWrap, message);
}

}  // namespace lumeq
