#pragma once
// The rectangle the player window gives its media player control. It holds the
// video surface, and in full screen lends it to a window of its own: the player
// window keeps placing and sizing this frame meanwhile without disturbing the
// full-screen picture, and the surface comes back to fill the frame.
#include <QWidget>

struct mpv_handle;

namespace lumeq {

class VideoView;

class VideoFrame : public QWidget {
    Q_OBJECT
public:
    VideoFrame(mpv_handle* mpv, QWidget* parent);
    ~VideoFrame() override;

    VideoView* view() const { return view_; }
    void setFullScreen(bool on);
    bool isFullScreen() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    VideoView* view_;
};

}  // namespace lumeq
