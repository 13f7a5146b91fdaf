/*
 * Every command becomes a closure sent through pass(), which runs it on the real engine once
 * attach() has set real_, queues it in held_ before then, and drops it after fail(). attach()
 * replays held_ in order and reroutes the real engine's signals to this object. fail() clears the
 * queue and reports Ready if setUrl() already ran. Reads go to the real engine when there is one,
 * else to the local mute_ and state_ copies.
 */
#include "playback/late_media_player.h"

#include <utility>

#include "playback/picture_area.h"
#include "playback/video_frame.h"

namespace lumeq {

LateMediaPlayer::LateMediaPlayer(VideoFrame* frame) : frame_(frame) {}

// There are three cases. With an engine, the command runs now. While one is still awaited, it is
// held in order. After fail(), or once an attached engine is gone (the QPointer cleared while
// attached_ stays set), it is dropped.
void LateMediaPlayer::pass(std::function<void(MediaPlayer&)> command) {
    if (real_)
        command(*real_);
    else if (!attached_ && !failed_)
        held_.push_back(std::move(command));
}

void LateMediaPlayer::setState(PlayState state) {
    // std::exchange returns the old state, so the signal is raised only on a real change. A second
    // address after fail() raises nothing new.
    if (std::exchange(state_, state) != state) emit playStateChange(state);
}

void LateMediaPlayer::setUrl(const std::string& url) {
    opened_ = true;
    // After fail(), each address acts as a failed open: the state goes Ready at once and pass()
    // drops the command.
    if (failed_) setState(Ready);
    pass([url](MediaPlayer& m) { m.setUrl(url); });
    // This is signalled only while the engine is still awaited, not once attached or after fail().
    if (!attached_ && !failed_) emit addressWaiting();
}

PlayState LateMediaPlayer::playState() const { return real_ ? real_->playState() : state_; }

void LateMediaPlayer::play() {
    pass([](MediaPlayer& m) { m.play(); });
}

void LateMediaPlayer::pause() {
    pass([](MediaPlayer& m) { m.pause(); });
}

void LateMediaPlayer::stop() {
    pass([](MediaPlayer& m) { m.stop(); });
}

void LateMediaPlayer::setVolume(int volume) {
    pass([volume](MediaPlayer& m) { m.setVolume(volume); });
}

int LateMediaPlayer::mute() const { return real_ ? real_->mute() : mute_; }

void LateMediaPlayer::setMute(int value) {
    // Any nonzero value is stored as -1 to match mute()'s -1/0 values. For example, setMute(1)
    // before attach reads back -1.
    mute_ = value != 0 ? -1 : 0;
    pass([value](MediaPlayer& m) { m.setMute(value); });
}

std::optional<std::string> LateMediaPlayer::currentMediaName() const {
    return real_ ? real_->currentMediaName() : std::nullopt;
}

bool LateMediaPlayer::hasVideo() const { return real_ && real_->hasVideo(); }

// Nothing plays before the engine: full screen is refused, as the engine refuses it then.
bool LateMediaPlayer::setFullScreen(bool on) { return real_ && real_->setFullScreen(on); }

void LateMediaPlayer::setUiMode(const std::string& mode) {
    // The frame gets the mode at once, before any engine exists, while the same command is still
    // held so that the engine applies it too.
    if (frame_ && !real_) frame_->setUiMode(uiModeNamed(mode));
    pass([mode](MediaPlayer& m) { m.setUiMode(mode); });
}

void LateMediaPlayer::setSkinCoversFrom(int windowRow) {
    if (frame_ && !real_) frame_->setSkinCoversFrom(windowRow);
    pass([windowRow](MediaPlayer& m) { m.setSkinCoversFrom(windowRow); });
}

void LateMediaPlayer::setEnableContextMenu(bool enable) {
    pass([enable](MediaPlayer& m) { m.setEnableContextMenu(enable); });
}

void LateMediaPlayer::setStretchToFit(bool stretch) {
    pass([stretch](MediaPlayer& m) { m.setStretchToFit(stretch); });
}

// Nothing is open before the engine: no tracks to list or choose.
std::vector<MediaTrack> LateMediaPlayer::tracks() const { return real_ ? real_->tracks() : std::vector<MediaTrack>{}; }

void LateMediaPlayer::chooseTrack(MediaTrack::Kind kind, std::optional<int64_t> id) {
    // This is not held: tracks() is empty before attach, so any id chosen then would name nothing.
    if (real_) real_->chooseTrack(kind, id);
}

void LateMediaPlayer::setNotice(const std::string& text) {
    pass([text](MediaPlayer& m) { m.setNotice(text); });
}

void LateMediaPlayer::attach(MediaPlayer& real) {
    // Only the first of attach() or fail() takes effect; later calls to either are ignored.
    if (attached_ || failed_) return;
    attached_ = true;
    real_ = &real;
    connect(&real, &MediaPlayer::playStateChange, this, &MediaPlayer::playStateChange);
    connect(&real, &MediaPlayer::hasVideoChange, this, &MediaPlayer::hasVideoChange);
    // held_ is emptied before the replay, and real_ is already set, so any command passed during
    // the replay goes straight to the engine.
    for (const auto& command : std::exchange(held_, {})) command(real);
}

void LateMediaPlayer::fail() {
    if (attached_ || failed_) return;
    failed_ = true;
    held_.clear();
    // The Ready state is set only when an address was sent; with none, the state stays Undefined.
    if (opened_) setState(Ready);
}

}  // namespace lumeq
