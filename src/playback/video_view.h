#pragma once
// The video area's widget. Until the engine opens its first stream it draws the
// scene itself (black, and a message over it); from then on it holds the native
// window libmpv draws into (VideoWindow) and fills itself with it. The player
// window places and sizes it like any widget; in full screen it becomes a
// window of its own, the video window with it. The pointer and the keyboard
// over the picture come to this widget, as the video window takes none.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "playback/video_scene.h"

struct mpv_handle;

namespace lumeq {

class VideoWindow;

class VideoView : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(QWidget* parent);
    ~VideoView() override;

    void setScene(const VideoScene& scene);
    const VideoScene& scene() const { return scene_; }
    QString message() const { return QString::fromStdString(scene_.message); }
    // The engine whose picture the video window shows once it is there (see
    // VideoWindow::setEngine); nullptr when it goes.
    void setEngine(mpv_handle* mpv);
    // The engine opens a stream: the video window is made now if it is not yet
    // there, with what libmpv draws with, before libmpv looks for a video output.
    void openVideoWindow();
    bool hasVideoWindow() const { return window_ != nullptr; }

signals:
    // Esc, a double-click or a close request while it is a window of its own.
    void leaveFullScreenAsked();
    // See VideoWindow::pictureShown.
    void pictureShown(bool newFrame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    VideoScene scene_;
    // The widget it was made in: in full screen the keys Esc does not take go to its window.
    QPointer<QWidget> home_;
    mpv_handle* mpv_ = nullptr;
    VideoWindow* window_ = nullptr;
    QWidget* container_ = nullptr;
};

}  // namespace lumeq
