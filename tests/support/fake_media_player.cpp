#include "support/fake_media_player.h"

#include <QTimer>

#include "stream_rules/stream_address.h"

namespace lumeq::test {

void FakeMediaPlayer::setUrl(const std::string& u) {
    calls.push_back("url " + u);
    url = u;
    if (!simulating_) return;
    if (url.empty()) {
        ++opening_;
        settle(state_ == Undefined ? Undefined : Ready, std::nullopt);
        return;
    }
    open();
}

void FakeMediaPlayer::play() {
    calls.push_back("play");
    if (!simulating_ || url.empty()) return;
    if (state_ == Paused) {
        settle(Playing, name_);
    } else if (state_ != Playing && state_ != Transitioning && state_ != Buffering) {
        open();
    }
}

void FakeMediaPlayer::pause() {
    calls.push_back("pause");
    if (simulating_ && (state_ == Playing || state_ == Buffering)) settle(Paused, name_);
}

void FakeMediaPlayer::stop() {
    calls.push_back("stop");
    if (!simulating_ || url.empty()) return;
    ++opening_;
    settle(Stopped, name_);
}

bool FakeMediaPlayer::setFullScreen(bool on) {
    calls.push_back(std::string("fullScreen ") + (on ? "1" : "0"));
    return !failFullScreen_;
}

void FakeMediaPlayer::chooseTrack(MediaTrack::Kind kind, std::optional<int64_t> id) {
    const bool sound = kind == MediaTrack::Kind::Sound;
    calls.push_back((sound ? "sound " : "subtitle ") + (id ? std::to_string(*id) : std::string("none")));
    for (MediaTrack& t : tracks_)
        if (t.kind == kind) t.chosen = t.id == id;
}

void FakeMediaPlayer::enterState(int state) {
    state_ = state;
    emit playStateChange(state);
}

void FakeMediaPlayer::setHasVideo(bool video) {
    if (video == video_) return;
    video_ = video;
    emit hasVideoChange(video);
}

void FakeMediaPlayer::simulatePlayback(std::map<std::string, std::string> streams) {
    simulating_ = true;
    streams_ = std::move(streams);
}

void FakeMediaPlayer::open() {
    const int attempt = ++opening_;
    if (!isStreamAddress(url)) {
        settle(Ready, std::nullopt);
        return;
    }
    settle(Transitioning, name_);
    QTimer::singleShot(0, this, [this, attempt] {
        if (attempt != opening_) return;  // stopped, closed or opened anew meanwhile
        const auto stream = streams_.find(url);
        if (stream == streams_.end()) settle(Ready, std::nullopt);
        else settle(Playing, stream->second);
    });
}

void FakeMediaPlayer::settle(int state, std::optional<std::string> name) {
    name_ = std::move(name);
    if (state != state_) enterState(state);
}

}  // namespace lumeq::test
