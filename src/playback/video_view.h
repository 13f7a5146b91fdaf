#pragma once
// The surface libmpv draws the video on, through its OpenGL render API, so that
// Qt composites the skin's sibling widgets over it. Shows what the engine's
// scene asks for: libmpv's picture, the sound picture or black, and a short
// message over it (connecting, failed).
//
// libmpv's render context belongs to the widget's GL context: made in
// initializeGL, freed when that context is about to go (or with the widget).
// The application must share its GL contexts (Qt::AA_ShareOpenGLContexts, set
// before it is created): then the widget keeps its context when it moves to the
// full-screen window and back, and libmpv keeps showing the picture. Without
// it, Qt makes a new context on each move and libmpv drops the video.
#include <QOpenGLWidget>
#include <QString>

#include "playback/video_scene.h"

struct mpv_handle;
struct mpv_render_context;

namespace lumeq {

class VideoView : public QOpenGLWidget {
    Q_OBJECT
public:
    VideoView(mpv_handle* mpv, QWidget* parent);
    ~VideoView() override;

    void setScene(const VideoScene& scene);
    const VideoScene& scene() const { return scene_; }
    QString message() const { return QString::fromStdString(scene_.message); }

signals:
    // Esc, a double-click or a close request while it is a window of its own.
    void leaveFullScreenAsked();
    // A frame of the open stream reached the screen uncovered: drawn with the
    // video backdrop and flushed to the window; newFrame when libmpv had not
    // handed it over before. Tells how soon a pick shows its picture, and
    // whether the picture keeps moving.
    void pictureShown(bool newFrame);

protected:
    void initializeGL() override;
    void paintGL() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void freeRenderer();

    mpv_handle* mpv_;
    mpv_render_context* renderer_ = nullptr;
    VideoScene scene_;
    // A frame libmpv handed over since the scene last hid the video: a stream
    // opened since then has a picture of its own to show.
    bool streamFrameDrawn_ = false;
    bool pictureInLastPaint_ = false;
    bool newFrameInLastPaint_ = false;
};

}  // namespace lumeq
