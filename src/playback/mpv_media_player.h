#pragma once
// The media engine over libmpv. Commands go to libmpv asynchronously and reads
// come from MpvMirror; libmpv's wakeup callback only queues a drain of its
// events on the UI thread, where playStateChange is raised. The mirror's
// timer is a QTimer of the UI thread.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "playback/media_player.h"
#include "playback/mpv_mirror.h"

struct mpv_handle;
struct mpv_event;

namespace lumeq {

class VideoFrame;

class MpvMediaPlayer : public MediaPlayer, private MpvRequests {
    Q_OBJECT
public:
    // The picture goes to frame from now on; the player may go before or after
    // it, and takes its picture out of the frame as it goes. The sound track's
    // language follows the locale (preferredLanguages). Throws when libmpv cannot
    // start.
    explicit MpvMediaPlayer(VideoFrame& frame, ReconnectPolicy policy = {});
    ~MpvMediaPlayer() override;

    // The widget the player window places (Left, Top, Width, Height).
    QWidget* video() const;
    int volume() const { return mirror_.volume(); }

    void setUrl(const std::string& url) override;
    PlayState playState() const override { return mirror_.playState(); }
    void play() override;
    void pause() override;
    void stop() override;
    void setVolume(int volume) override;
    int mute() const override { return mirror_.muted() ? -1 : 0; }
    void setMute(int value) override;
    std::optional<std::string> currentMediaName() const override { return mirror_.mediaName(); }
    bool hasVideo() const override { return mirror_.hasVideo(); }
    bool setFullScreen(bool on) override;
    void setUiMode(const std::string& mode) override;
    void setSkinCoversFrom(int windowRow) override;
    void setEnableContextMenu(bool enable) override;
    void setStretchToFit(bool stretch) override;
    std::vector<MediaTrack> tracks() const override { return mirror_.tracks(); }
    void chooseTrack(MediaTrack::Kind kind, std::optional<int64_t> id) override;
    void setNotice(const std::string& text) override;

private:
    MpvMediaPlayer(VideoFrame& frame, ReconnectPolicy policy, const std::vector<std::string>& languages);

    void loadFile(const std::string& url) override;
    void stopFile() override;
    void writePause(bool paused) override;
    void writeVolume(int volume) override;
    void writeMute(bool muted) override;
    void writeTrack(MediaTrack::Kind kind, std::optional<int64_t> id) override;
    void setTimer(std::chrono::milliseconds after) override;
    void cancelTimer() override;

    void drain();
    void handle(const mpv_event& event);
    // Raises playStateChange until the reported state matches the mirror, then
    // hasVideoChange if that changed.
    void publish();

    mpv_handle* mpv_;
    MpvMirror mirror_;
    QTimer timer_;
    QPointer<VideoFrame> frame_;
    int published_ = Undefined;
    bool publishedVideo_ = false;
    std::string notice_;
};

}  // namespace lumeq
