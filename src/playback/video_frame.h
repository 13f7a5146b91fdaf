#pragma once
// The rectangle the player window gives its media player control. It holds the
// video surface in the part of it where the picture shows (black below), and in
// full screen lends it to a window of its own: the player window keeps placing
// and sizing this frame meanwhile without disturbing the full-screen picture, and
// the surface comes back to its part of the frame.
#include <QWidget>

#include "playback/picture_area.h"

struct mpv_handle;

namespace lumeq {

class VideoView;

class VideoFrame : public QWidget {
    Q_OBJECT
public:
    explicit VideoFrame(QWidget* parent);
    ~VideoFrame() override;

    VideoView* view() const { return view_; }
    // The engine its picture comes from; nullptr when the engine goes, which also
    // brings the picture back from full screen.
    void setEngine(mpv_handle* mpv);
    void setFullScreen(bool on);
    bool isFullScreen() const;
    void setUiMode(UiMode mode);
    void setSkinCoversFrom(int windowRow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The surface where pictureArea puts it, unless it is out in full screen.
    void placeView();

    VideoView* view_;
    PictureSetting setting_;
};

}  // namespace lumeq
