#pragma once
// What the player asks of its media engine. The real engine is libmpv
// (MpvMediaPlayer); tests also drive a fake. Every call returns at once: the
// engine is never waited for on the UI thread, and reads come from a mirror kept
// current by the engine's own notifications (a read right after a write sees it).
#include <QObject>
#include <optional>
#include <string>
#include <vector>

#include "playback/media_track.h"

namespace lumeq {

enum PlayState : int {
    Undefined = 0,      // nothing opened yet
    Stopped = 1,
    Paused = 2,
    Playing = 3,
    Buffering = 6,
    MediaEnded = 8,
    Transitioning = 9,  // opening
    Ready = 10,         // nothing playing, e.g. after a stream failed to open
    Reconnecting = 11,  // a live stream dropped and is being reopened
};

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    // Opens the address and plays it by itself; the empty text closes the media.
    virtual void setUrl(const std::string& url) = 0;
    virtual PlayState playState() const = 0;
    virtual void play() = 0;   // with nothing ever opened: does nothing
    virtual void pause() = 0;
    virtual void stop() = 0;   // keeps the address, so play() opens it again
    virtual void setVolume(int volume) = 0;  // 0..100
    virtual int mute() const = 0;            // -1 muted, 0 not
    virtual void setMute(int value) = 0;     // -1 mutes, 0 unmutes
    // The name of what is open; empty when it has none; nullopt (a failed read)
    // while nothing is open.
    virtual std::optional<std::string> currentMediaName() const = 0;
    // Whether what is open has a picture of its own: false for sound alone and
    // before anything has opened.
    virtual bool hasVideo() const = 0;
    virtual bool setFullScreen(bool on) = 0;  // false when the request failed
    virtual void setUiMode(const std::string& mode) = 0;
    // The first row of the player window, in pixels, that the window's skin
    // covers below the control: in the mini mode the picture stays above it.
    virtual void setSkinCoversFrom(int windowRow) = 0;
    virtual void setEnableContextMenu(bool enable) = 0;
    virtual void setStretchToFit(bool stretch) = 0;
    // The sound and subtitle tracks of what is open, in the stream's order; none
    // while nothing is open.
    virtual std::vector<MediaTrack> tracks() const = 0;
    // Plays that sound track, or shows that subtitle track; a subtitle without
    // an id: none shown. An id the open stream lacks changes nothing.
    virtual void chooseTrack(MediaTrack::Kind kind, std::optional<int64_t> id) = 0;
    // A short text over the picture, drawn as the engine's own messages are (UTF-8); the
    // empty text takes it away. It stays until it is replaced.
    virtual void setNotice(const std::string& text) = 0;

signals:
    // Raised on the UI thread each time playState() changes.
    void playStateChange(int newState);
    // Raised on the UI thread each time hasVideo() changes.
    void hasVideoChange(bool hasVideo);
};

}  // namespace lumeq
