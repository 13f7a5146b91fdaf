#include "playback/mpv_mirror.h"

#include <algorithm>

#include "playback/media_name.h"
#include "playback/stream_address.h"

namespace lumeq {

void MpvMirror::setUrl(const std::string& url) {
    url_ = url;
    tags_.clear();
    if (url_.empty()) {
        failed_ = false;
        close(playState() == Undefined ? Undefined : Ready);
        return;
    }
    open();
}

void MpvMirror::play() {
    if (url_.empty()) return;
    if (phase_ == Phase::None) {
        open();
    } else if (paused_) {
        paused_ = false;
        ++writesPending_[MpvProperty::Pause];
        requests_.writePause(false);
    }
}

void MpvMirror::pause() {
    if (phase_ == Phase::None || paused_) return;
    paused_ = true;
    ++writesPending_[MpvProperty::Pause];
    requests_.writePause(true);
}

void MpvMirror::stop() {
    if (!url_.empty()) close(Stopped);
}

void MpvMirror::setVolume(int volume) {
    volume_ = std::clamp(volume, 0, 100);
    ++writesPending_[MpvProperty::Volume];
    requests_.writeVolume(volume_);
}

void MpvMirror::setMute(bool muted) {
    muted_ = muted;
    ++writesPending_[MpvProperty::Mute];
    requests_.writeMute(muted);
}

void MpvMirror::open() {
    tags_.clear();
    buffering_ = false;
    hasVideo_ = false;
    if (!isStreamAddress(url_)) {
        close(Ready);
        failed_ = true;
        return;
    }
    failed_ = false;
    // A stream opened after a pause would otherwise start paused.
    paused_ = false;
    ++writesPending_[MpvProperty::Pause];
    requests_.writePause(false);
    ++transportsPending_;
    requests_.loadFile(url_);
    phase_ = Phase::Opening;
    entry_.reset();
}

void MpvMirror::close(int endState) {
    if (phase_ != Phase::None) {
        ++transportsPending_;
        requests_.stopFile();
    }
    phase_ = Phase::None;
    endState_ = endState;
    entry_.reset();
}

void MpvMirror::transportDone() {
    if (transportsPending_ > 0) --transportsPending_;
}

void MpvMirror::propertyWriteDone(MpvProperty p) {
    if (writesPending_[p] > 0) --writesPending_[p];
}

void MpvMirror::fileStarted(int64_t entry) {
    if (transportsPending_ > 0) return;
    // After the fence libmpv starts files only for the open address: the file
    // asked for, or the next entry of a playlist it led to.
    phase_ = Phase::Opening;
    entry_ = entry;
    failed_ = false;
}

void MpvMirror::playbackRestarted() {
    if (transportsPending_ == 0 && phase_ == Phase::Opening && entry_) phase_ = Phase::Running;
}

void MpvMirror::fileEnded(int64_t entry, EndReason reason) {
    if (transportsPending_ > 0 || entry_ != entry) return;
    entry_.reset();
    switch (reason) {
    case EndReason::Redirect:  // a playlist: its entries follow
        phase_ = Phase::Opening;
        return;
    case EndReason::Eof:
        phase_ = Phase::None;
        endState_ = MediaEnded;
        return;
    case EndReason::Error:
        phase_ = Phase::None;
        endState_ = Ready;
        failed_ = true;
        return;
    case EndReason::Stop:
        phase_ = Phase::None;
        endState_ = Stopped;
        return;
    }
}

void MpvMirror::pauseReported(bool paused) {
    if (writesPending_[MpvProperty::Pause] == 0) paused_ = paused;
}

void MpvMirror::bufferingReported(bool buffering) { buffering_ = buffering; }

void MpvMirror::volumeReported(int volume) {
    if (writesPending_[MpvProperty::Volume] == 0) volume_ = volume;
}

void MpvMirror::muteReported(bool muted) {
    if (writesPending_[MpvProperty::Mute] == 0) muted_ = muted;
}

void MpvMirror::tagsReported(std::map<std::string, std::string> tags) { tags_ = std::move(tags); }

void MpvMirror::videoReported(bool present) {
    if (transportsPending_ == 0) hasVideo_ = present;
}

int MpvMirror::playState() const {
    switch (phase_) {
    case Phase::None:
        return endState_;
    case Phase::Opening:
        return Transitioning;
    case Phase::Running:
        break;
    }
    if (paused_) return Paused;
    return buffering_ ? Buffering : Playing;
}

std::optional<std::string> MpvMirror::mediaName() const {
    if (url_.empty() || failed_) return std::nullopt;
    return lumeq::mediaName(tags_, url_);
}

std::optional<std::string> MpvMirror::stationName() const {
    if (url_.empty() || failed_) return std::nullopt;
    return lumeq::stationName(tags_, url_);
}

}  // namespace lumeq
