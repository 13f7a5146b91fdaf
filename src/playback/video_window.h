#pragma once
// The native window libmpv draws the video into, through its OpenGL render API,
// with a GL context and a swap of its own: the frames reach the screen without
// passing through the player window's composition. Draws what the engine's scene
// asks for: libmpv's picture, the sound picture or black, and a short message
// over it (connecting, failed).
//
// It is made when the engine opens its first stream, and makes its GL context
// and libmpv's render context there and then, before libmpv looks for a video
// output: the program loads no GL before something plays. Both go with the
// window, or the render context alone when the engine goes. The window is
// embedded in the video widget and follows it into the full-screen window and
// back: it is moved to another parent there, not made again, so the contexts go
// with it.
//
// It takes no input: the pointer and the keyboard reach the widgets beneath,
// as they did before the video had a window of its own.
#include <QWindow>
#include <memory>

#include "playback/video_scene.h"

class QOpenGLContext;
struct mpv_handle;
struct mpv_render_context;

namespace lumeq {

class VideoWindow : public QWindow {
    Q_OBJECT
public:
    VideoWindow();
    ~VideoWindow() override;

    // The engine to draw from now on; nullptr when it goes (its render context goes first).
    void setEngine(mpv_handle* mpv);

    void setScene(const VideoScene& scene);

signals:
    // A frame of the open stream reached the screen uncovered: drawn with the
    // video backdrop and swapped to the window; newFrame when libmpv had not
    // handed it over before. Tells how soon a pick shows its picture, and
    // whether the picture keeps moving.
    void pictureShown(bool newFrame);

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeRenderer();
    void freeRenderer();
    void paint();

    std::unique_ptr<QOpenGLContext> context_;
    mpv_handle* mpv_ = nullptr;
    mpv_render_context* renderer_ = nullptr;
    VideoScene scene_;
    // A frame libmpv handed over since the scene last hid the video: a stream
    // opened since then has a picture of its own to show.
    bool streamFrameDrawn_ = false;
};

}  // namespace lumeq
