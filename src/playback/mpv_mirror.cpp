/*
 * Holds the mirror's state machine: phase_ says whether a file is being opened, is running, waits
 * for a retry or nothing is open, and endState_ gives the state shown while nothing is. Viewer
 * requests update the mirror at once and count a pending reply before each request, so libmpv's
 * reports that predate the request are passed over until transportDone or propertyWriteDone lowers
 * the count. Most transitions end in rewatch, which compares the watch the phase now needs with
 * the running one and only then restarts or stops the single timer. Each load and each file start
 * forgets the tracks, so each file gets the start choice once.
 */
#include "playback/mpv_mirror.h"

#include <algorithm>

#include "playback/track_start.h"
#include "stream_rules/media_name.h"
#include "stream_rules/stream_address.h"

namespace lumeq {

void MpvMirror::setUrl(const std::string& url) {
    url_ = url;
    tags_.clear();
    if (url_.empty()) {
        failed_ = false;
        // An empty address keeps Undefined when nothing was ever shown; otherwise the player
        // returns to Ready.
        close(playState() == Undefined ? Undefined : Ready);
    } else {
        open();
    }
    rewatch();
}

void MpvMirror::play() {
    if (url_.empty()) return;
    if (phase_ == Phase::None) {
        open();
    } else if (phase_ == Phase::Waiting) {
        // tries_ and retrying_ are kept, so the state stays Reconnecting and a later retry
        // continues the series of delays.
        load();  // the viewer asks for the retry now
    } else if (paused_) {
        paused_ = false;
        // The pending count goes up before the request, so a pause report that arrives before the
        // reply cannot undo the local value.
        ++writesPending_[MpvProperty::Pause];
        requests_.writePause(false);
    }
    rewatch();
}

void MpvMirror::pause() {
    // Nothing is open in None or Waiting, so there is nothing to pause.
    if (phase_ == Phase::None || phase_ == Phase::Waiting || paused_) return;
    paused_ = true;
    ++writesPending_[MpvProperty::Pause];
    requests_.writePause(true);
    rewatch();
}

void MpvMirror::stop() {
    if (!url_.empty()) close(Stopped);
    rewatch();
}

void MpvMirror::setVolume(int volume) {
    // Out-of-range values are clamped: 150 becomes 100 and -5 becomes 0.
    volume_ = std::clamp(volume, 0, 100);
    ++writesPending_[MpvProperty::Volume];
    requests_.writeVolume(volume_);
}

void MpvMirror::setMute(bool muted) {
    muted_ = muted;
    ++writesPending_[MpvProperty::Mute];
    requests_.writeMute(muted);
}

namespace {
MpvProperty propertyOf(MediaTrack::Kind kind) {
    return kind == MediaTrack::Kind::Sound ? MpvProperty::SoundTrack : MpvProperty::SubtitleTrack;
}

std::optional<int64_t> chosenOf(const std::vector<MediaTrack>& tracks, MediaTrack::Kind kind) {
    for (const MediaTrack& t : tracks)
        if (t.kind == kind && t.chosen) return t.id;
    return std::nullopt;
}

void mark(std::vector<MediaTrack>& tracks, MediaTrack::Kind kind, std::optional<int64_t> id) {
    for (MediaTrack& t : tracks)
        if (t.kind == kind) t.chosen = t.id == id;
}
}  // namespace

void MpvMirror::chooseTrack(MediaTrack::Kind kind, std::optional<int64_t> id) {
    if (tracks_.empty()) return;
    const bool known = std::any_of(tracks_.begin(), tracks_.end(),
                                   [&](const MediaTrack& t) { return t.kind == kind && t.id == id; });
    // A sound track must be a listed id; a subtitle may also be nullopt, which turns subtitles
    // off, since no track's id ever equals nullopt.
    if (!known && (id || kind == MediaTrack::Kind::Sound)) return;
    // Marked locally first, so tracks() shows the choice at once while the write is pending.
    mark(tracks_, kind, id);
    ++writesPending_[propertyOf(kind)];
    requests_.writeTrack(kind, id);
}

void MpvMirror::forgetTracks() {
    tracks_.clear();
    // The next non-empty track list will get the start choice.
    startChoiceDue_ = true;
}

// A new address, or the kept one played again: a fresh start.
void MpvMirror::open() {
    tags_.clear();
    buffering_ = false;
    hasVideo_ = false;
    if (!isStreamAddress(url_)) {
        // A refused address sends nothing to libmpv beyond closing what was open, and ends as
        // Ready with failed_ set.
        close(Ready);
        failed_ = true;
        return;
    }
    retrying_ = false;
    tries_ = 0;
    load();
}

// Asks libmpv for the address; a retry keeps the stream's tags, so that its
// name stays in the title line meanwhile.
void MpvMirror::load() {
    buffering_ = false;
    hasVideo_ = false;
    // With size and format unknown, live() holds until the file-size and file-format reads answer.
    sizeKnown_ = false;
    segmented_ = false;
    failed_ = false;
    // A stream opened after a pause would otherwise start paused.
    paused_ = false;
    ++writesPending_[MpvProperty::Pause];
    requests_.writePause(false);
    ++transportsPending_;
    requests_.loadFile(url_);
    phase_ = Phase::Opening;
    // Clearing the entry means no file event of the earlier file can match until fileStarted names
    // the new one.
    entry_.reset();
    forgetTracks();
    // Without this reset, a load while watch_ is already Open would compare equal in rewatch and
    // leave the earlier deadline running.
    watch_ = Watch::None;  // each open gets the whole time
}

void MpvMirror::close(PlayState endState) {
    // While waiting to retry, libmpv has nothing open.
    if (phase_ == Phase::Opening || phase_ == Phase::Running) {
        // Only then is there something to stop; the stop is fenced like a load.
        ++transportsPending_;
        requests_.stopFile();
    }
    phase_ = Phase::None;
    endState_ = endState;
    entry_.reset();
    forgetTracks();
    retrying_ = false;
    tries_ = 0;
}

// Lets go of what libmpv still tries to play; its end comes behind the fence.
void MpvMirror::abandon() {
    ++transportsPending_;
    requests_.stopFile();
    // phase_ is left for retryLater to set; the old file's end event is passed over because of the
    // fence and the cleared entry.
    entry_.reset();
}

// The live stream dropped, or this try failed: wait for the next try, or give up.
void MpvMirror::retryLater() {
    entry_.reset();
    // With three delays, tries 1 to 3 wait retryDelays[0] to [2], and the next drop gives up; with
    // no delays the first drop gives up at once.
    if (tries_ == policy_.retryDelays.size()) {
        phase_ = Phase::None;
        endState_ = Ready;
        failed_ = true;
        retrying_ = false;
        tries_ = 0;
        return;
    }
    retrying_ = true;
    ++tries_;
    phase_ = Phase::Waiting;
}

// For example a file of known size in an mp4 container is not live, while an HLS playlist is live
// even when its size is known.
bool MpvMirror::live() const { return !sizeKnown_ || segmented_; }

void MpvMirror::rewatch() {
    Watch wanted = Watch::None;
    if (phase_ == Phase::Opening) wanted = Watch::Open;
    if (phase_ == Phase::Waiting) wanted = Watch::Retry;
    // A stall is watched only while a live stream is running, buffering and not paused; a paused
    // or recorded stream may buffer for as long as it takes.
    if (phase_ == Phase::Running && buffering_ && !paused_ && live()) wanted = Watch::Stall;
    if (wanted == watch_) return;
    watch_ = wanted;
    switch (wanted) {
    case Watch::None:
        requests_.cancelTimer();
        return;
    case Watch::Open:
        requests_.setTimer(policy_.openLimit);
        return;
    case Watch::Stall:
        requests_.setTimer(policy_.stallLimit);
        return;
    case Watch::Retry:
        // tries_ is at least 1 in Waiting, because retryLater increments it before entering that
        // phase.
        requests_.setTimer(policy_.retryDelays[tries_ - 1]);
        return;
    }
}

void MpvMirror::timerFired() {
    const Watch fired = watch_;
    // Cleared first, so the rewatch at the end sees a change and starts a new timer if the new
    // phase needs one.
    watch_ = Watch::None;
    switch (fired) {
    case Watch::None:
        break;
    case Watch::Open:
        // During a reconnect an open that times out counts as one more failed try rather than as a
        // refused address.
        if (retrying_) {
            abandon();
            retryLater();
        } else {
            close(Ready);
            failed_ = true;
        }
        break;
    case Watch::Stall:
        abandon();
        retryLater();
        break;
    case Watch::Retry:
        load();
        break;
    }
    rewatch();
}

void MpvMirror::transportDone() {
    // Never goes below zero, so a stray reply cannot open the fence early.
    if (transportsPending_ > 0) --transportsPending_;
}

void MpvMirror::propertyWriteDone(MpvProperty p) {
    if (writesPending_[p] > 0) --writesPending_[p];
}

void MpvMirror::fileStarted(int64_t entry) {
    // Starts of an earlier request's files come before the fence is down, so they are ignored.
    if (transportsPending_ > 0) return;
    // After the fence libmpv starts files only for the open address: the file
    // asked for, or the next entry of a playlist it led to.
    phase_ = Phase::Opening;
    entry_ = entry;
    failed_ = false;
    forgetTracks();
    rewatch();
}

void MpvMirror::playbackRestarted() {
    if (transportsPending_ == 0 && phase_ == Phase::Opening && entry_) {
        // Only the first restart after our file started moves to Running; it also ends the outage,
        // so the next drop starts again from the first delay.
        phase_ = Phase::Running;
        retrying_ = false;
        tries_ = 0;
    }
    rewatch();
}

void MpvMirror::fileEnded(int64_t entry, EndReason reason) {
    // Only the end of the file started for the latest request counts; a nullopt entry_ matches no
    // entry.
    if (transportsPending_ > 0 || entry_ != entry) return;
    entry_.reset();
    forgetTracks();
    // A live stream that played, or one being reopened, ends only when its
    // connection does.
    const bool dropped = retrying_ || (phase_ == Phase::Running && live());
    switch (reason) {
    case EndReason::Redirect:  // a playlist: its entries follow
        // The entry is already cleared, so fileStarted of the playlist's next entry takes over.
        phase_ = Phase::Opening;
        break;
    case EndReason::Eof:
    case EndReason::Error:
        if (dropped) {
            retryLater();
        } else {
            phase_ = Phase::None;
            // For example a recording that reaches its end shows MediaEnded, while one that fails
            // shows Ready with failed_ set.
            endState_ = reason == EndReason::Eof ? MediaEnded : Ready;
            failed_ = reason == EndReason::Error;
        }
        break;
    case EndReason::Stop:
        phase_ = Phase::None;
        // Our own stops are behind the fence, so this is a stop libmpv made on its own.
        endState_ = Stopped;
        break;
    }
    rewatch();
}

void MpvMirror::pauseReported(bool paused) {
    // While a pause write is pending, the mirror's own value stands over the report.
    if (writesPending_[MpvProperty::Pause] == 0) paused_ = paused;
    rewatch();
}

void MpvMirror::bufferingReported(bool buffering) {
    // Not fenced: libmpv alone knows when it waits for its cache, and rewatch may then start or
    // stop the stall timer.
    buffering_ = buffering;
    rewatch();
}

void MpvMirror::volumeReported(int volume) {
    if (writesPending_[MpvProperty::Volume] == 0) volume_ = volume;
}

void MpvMirror::muteReported(bool muted) {
    if (writesPending_[MpvProperty::Mute] == 0) muted_ = muted;
}

void MpvMirror::tagsReported(std::map<std::string, std::string> tags) { tags_ = std::move(tags); }

void MpvMirror::videoReported(bool present) {
    // Passed over while a load or stop is pending, so the earlier file's video cannot show for the
    // new one.
    if (transportsPending_ == 0) hasVideo_ = present;
}

// Both only for the file libmpv started for us: what was read of an earlier
// file may be answered after a new load.
void MpvMirror::sizeReported(bool known) {
    if (transportsPending_ == 0 && entry_) sizeKnown_ = known;
    rewatch();
}

void MpvMirror::formatReported(const std::string& format) {
    // Only libmpv's format name "hls" counts as a segment playlist.
    if (transportsPending_ == 0 && entry_) segmented_ = format == "hls";
    // A changed size or format can change live(), and with it whether a stall is watched.
    rewatch();
}

void MpvMirror::tracksReported(std::vector<MediaTrack> tracks) {
    if (transportsPending_ > 0 || !entry_) return;
    for (const MediaTrack::Kind kind : {MediaTrack::Kind::Sound, MediaTrack::Kind::Subtitle})
        if (writesPending_[propertyOf(kind)] > 0) mark(tracks, kind, chosenOf(tracks_, kind));
    tracks_ = std::move(tracks);
    // An empty list leaves the start choice due, so it is made on the first list that has tracks.
    if (!startChoiceDue_ || tracks_.empty()) return;
    startChoiceDue_ = false;
    const StartChoice start = startChoice(tracks_, languages_);
    // The sound track changes only when the start choice names one that differs from the chosen
    // one; the subtitle changes even to none, turning subtitles off.
    if (start.sound && start.sound != chosenOf(tracks_, MediaTrack::Kind::Sound))
        chooseTrack(MediaTrack::Kind::Sound, start.sound);
    if (start.subtitle != chosenOf(tracks_, MediaTrack::Kind::Subtitle))
        chooseTrack(MediaTrack::Kind::Subtitle, start.subtitle);
}

PlayState MpvMirror::playState() const {
    switch (phase_) {
    case Phase::None:
        return endState_;
    case Phase::Opening:
        // A reopen during an outage shows Reconnecting rather than Transitioning, so the viewer
        // sees one reconnect span throughout.
        return retrying_ ? Reconnecting : Transitioning;
    case Phase::Waiting:
        return Reconnecting;
    case Phase::Running:
        break;
    }
    // Paused takes precedence over buffering.
    if (paused_) return Paused;
    return buffering_ ? Buffering : Playing;
}

std::optional<std::string> MpvMirror::mediaName() const {
    // A failed open hides the name even though the address is kept.
    if (url_.empty() || failed_) return std::nullopt;
    return lumeq::mediaName(tags_, url_);
}

std::optional<std::string> MpvMirror::stationName() const {
    if (url_.empty() || failed_) return std::nullopt;
    return lumeq::stationName(tags_, url_);
}

}  // namespace lumeq
