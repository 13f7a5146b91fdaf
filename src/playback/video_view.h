#pragma once
// The video area's widget: holds the native window libmpv draws into
// (VideoWindow) and fills itself with it. The player window places and sizes
// it like any widget; in full screen it becomes a window of its own, the video
// window with it. The pointer and the keyboard over the picture come to this
// widget, as the video window takes none.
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
    const VideoScene& scene() const;
    QString message() const { return QString::fromStdString(scene().message); }
    // The video window has its GL context, and libmpv can draw.
    bool isValid() const;
    // See VideoWindow::setEngine.
    void setEngine(mpv_handle* mpv);

signals:
    // Esc, a double-click or a close request while it is a window of its own.
    void leaveFullScreenAsked();
    // See VideoWindow::pictureShown.
    void pictureShown(bool newFrame);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    VideoWindow* surface_;
    QWidget* container_;
};

}  // namespace lumeq
