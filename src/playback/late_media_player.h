#pragma once
// The media engine's stand-in while libmpv is not started yet: the engine comes only
// after both windows have painted and the list has loaded, or on the first address
// sent here, so the player window's load step and its ticks talk to this one
// meanwhile. It holds every command in the order given and hands them over to the
// real engine once it comes, then passes everything through;
// the picture's place in the video area follows at once, so that the skin over
// the video area shows before the engine does;
// until then it answers as an engine with nothing open. When no engine can come,
// an address it is sent to fails to open, as a stream that cannot be reached does.
#include <QPointer>
#include <functional>
#include <vector>

#include "playback/media_player.h"

namespace lumeq {

class VideoFrame;

class LateMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    // frame: the video area the engine will show its picture in, if any.
    explicit LateMediaPlayer(VideoFrame* frame = nullptr);

    void setUrl(const std::string& url) override;
    PlayState playState() const override;
    void play() override;
    void pause() override;
    void stop() override;
    void setVolume(int volume) override;
    int mute() const override;
    void setMute(int value) override;
    std::optional<std::string> currentMediaName() const override;
    bool hasVideo() const override;
    bool setFullScreen(bool on) override;
    void setUiMode(const std::string& mode) override;
    void setSkinCoversFrom(int windowRow) override;
    void setEnableContextMenu(bool enable) override;
    void setStretchToFit(bool stretch) override;
    std::vector<MediaTrack> tracks() const override;
    void chooseTrack(MediaTrack::Kind kind, std::optional<int64_t> id) override;
    void setNotice(const std::string& text) override;

    // The real engine from now on: it gets the commands held, in order, and its
    // signals are raised as this one's.
    void attach(MediaPlayer& real);
    bool attached() const { return attached_; }
    // No engine will come: the commands held are dropped, and an address sent
    // (before or after) leaves it Ready, as a stream that failed to open does.
    void fail();
    bool failed() const { return failed_; }

signals:
    // An address came while the engine is still awaited: it plays once one is attached.
    void addressWaiting();

private:
    // To the real engine, or held for it.
    void pass(std::function<void(MediaPlayer&)> command);
    void setState(PlayState state);

    QPointer<VideoFrame> frame_;
    QPointer<MediaPlayer> real_;
    bool attached_ = false;
    bool failed_ = false;
    std::vector<std::function<void(MediaPlayer&)>> held_;
    int mute_ = 0;
    bool opened_ = false;  // an address was sent
    PlayState state_ = Undefined;
};

}  // namespace lumeq
