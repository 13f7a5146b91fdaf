#pragma once
// What the player asked of libmpv and what libmpv has reported since, kept on
// the UI thread so that every read is answered at once. Plain C++: the Qt/libmpv
// shell (MpvMediaPlayer) turns libmpv's events into the calls below and carries
// out the requests this mirror makes through MpvRequests.
//
// libmpv works asynchronously, so its events can describe a moment before the
// player's latest request. Two fences keep them from undoing that request:
// - while a loadfile or stop is on its way (until its reply), file events and
//   video track reports are passed over; after it, only the file libmpv
//   started since counts;
// - while a write of pause, volume, mute or a track choice is on its way,
//   reports of that property are passed over: the mirror already holds the
//   written value.
//
// It also watches the stream with one timer (ReconnectPolicy): an open that
// gives nothing playable in time has failed; a live stream that ends or stays
// buffering after it has played has dropped, and is reopened after growing
// waits (state 11) until it plays again or the tries run out (state 10).
// Live is every stream but a recording: one of a known size that is not a
// segment playlist, whose end is its end.
//
// The first tracks reported of each file get the start choice (track_start.h).
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <vector>

#include "playback/media_player.h"
#include "playback/reconnect_policy.h"

namespace lumeq {

// The requests the mirror makes; each is answered later by a reply (see
// MpvMirror::transportDone and propertyWriteDone).
class MpvRequests {
public:
    virtual ~MpvRequests() = default;
    virtual void loadFile(const std::string& url) = 0;  // replaces whatever is open
    virtual void stopFile() = 0;                        // closes it
    virtual void writePause(bool paused) = 0;
    virtual void writeVolume(int volume) = 0;
    virtual void writeMute(bool muted) = 0;
    // The sound or subtitle track to play; a subtitle without an id: none.
    virtual void writeTrack(MediaTrack::Kind kind, std::optional<int64_t> id) = 0;
    // The mirror's one timer: (re)started, or stopped; it answers with
    // MpvMirror::timerFired.
    virtual void setTimer(std::chrono::milliseconds after) = 0;
    virtual void cancelTimer() = 0;
};

enum class MpvProperty { Pause, Volume, Mute, SoundTrack, SubtitleTrack };

enum class EndReason { Eof, Stop, Error, Redirect };

class MpvMirror {
public:
    // languages: what the start choice looks for (preferredLanguages).
    explicit MpvMirror(MpvRequests& requests, ReconnectPolicy policy = {}, std::vector<std::string> languages = {})
        : requests_(requests), policy_(std::move(policy)), languages_(std::move(languages)) {}

    // What the player asks.
    void setUrl(const std::string& url);
    void play();
    void pause();
    void stop();
    void setVolume(int volume);
    void setMute(bool muted);
    void chooseTrack(MediaTrack::Kind kind, std::optional<int64_t> id);

    // What libmpv reports.
    void transportDone();                    // reply to a load or stop
    void propertyWriteDone(MpvProperty p);   // reply to a property write
    void fileStarted(int64_t entry);
    void playbackRestarted();
    void fileEnded(int64_t entry, EndReason reason);
    void pauseReported(bool paused);
    void bufferingReported(bool buffering);
    void volumeReported(int volume);
    void muteReported(bool muted);
    void tagsReported(std::map<std::string, std::string> tags);
    void videoReported(bool present);  // a video track is chosen, or none
    void sizeReported(bool known);     // the stream's size in bytes is known
    void formatReported(const std::string& format);  // libmpv's name of the container
    void tracksReported(std::vector<MediaTrack> tracks);  // its sound and subtitle tracks
    void timerFired();

    // Reads.
    PlayState playState() const;
    bool muted() const { return muted_; }
    int volume() const { return volume_; }
    // nullopt while nothing is open: never opened, closed, refused or failed.
    std::optional<std::string> mediaName() const;
    std::optional<std::string> stationName() const;  // likewise
    bool failed() const { return failed_; }  // the last open was refused or failed
    bool hasVideo() const { return hasVideo_; }  // what is open has a picture
    const std::vector<MediaTrack>& tracks() const { return tracks_; }

private:
    enum class Phase { None, Opening, Running, Waiting };  // Waiting: before a retry
    enum class Watch { None, Open, Stall, Retry };

    void open();
    void load();
    void close(PlayState endState);
    void abandon();
    void retryLater();
    bool live() const;
    // Starts, keeps or stops the timer for what the stream now needs watching.
    void rewatch();
    // Nothing is known of the tracks of the file coming.
    void forgetTracks();

    MpvRequests& requests_;
    const ReconnectPolicy policy_;
    std::string url_;            // kept across stop, so that play opens it again
    Phase phase_ = Phase::None;
    PlayState endState_ = Undefined;  // the state while phase_ is None
    bool failed_ = false;
    std::optional<int64_t> entry_;  // libmpv's id of the file it is playing for us
    int transportsPending_ = 0;
    bool paused_ = false;
    bool buffering_ = false;
    int volume_ = 100;           // libmpv's own start values
    bool muted_ = false;
    std::map<MpvProperty, int> writesPending_;
    std::map<std::string, std::string> tags_;
    bool hasVideo_ = false;
    bool sizeKnown_ = false;
    bool segmented_ = false;     // a segment playlist (HLS)
    bool retrying_ = false;      // reopening a live stream that dropped
    std::size_t tries_ = 0;      // retries so far in this outage
    Watch watch_ = Watch::None;  // what the running timer is for
    const std::vector<std::string> languages_;
    std::vector<MediaTrack> tracks_;
    bool startChoiceDue_ = false;  // no tracks reported yet of this file
};

}  // namespace lumeq
