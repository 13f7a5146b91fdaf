/*
 * Turns the engine's play states and the view's pictures into timed reports through tell, and
 * counts frames, stalls and rebuffers. pick and expect reset the counts and restart the clock.
 * Nothing is told before the first of them, because the clock is still invalid.
 */
#include "pick_watch.h"

#include "playback/media_player.h"
#include "playback/video_view.h"

namespace lumeq {

PickWatch::PickWatch(MediaPlayer& media, VideoView& view) : media_(media) {
    connect(&media, &MediaPlayer::playStateChange, this, [this](int state) { stateChanged(state); });
    connect(&view, &VideoView::pictureShown, this, [this](bool newFrame) { pictureShown(newFrame); });
}

// The URL write is itself the opening, so opening_ is cleared and every state from here on is
// told.
void PickWatch::pick(const std::string& url) {
    expect();
    opening_ = false;
    media_.setUrl(url);
}

void PickWatch::expect() {
    opening_ = true;
    playing_ = pictureSeen_ = false;
    stalls_ = rebuffers_ = frames_ = 0;
    clock_.start();
}

QString PickWatch::takeStability() {
    const QString counts =
        QStringLiteral("stability stalls=%1 rebuffers=%2 frames=%3").arg(stalls_).arg(rebuffers_).arg(frames_);
    stalls_ = rebuffers_ = frames_ = 0;
    return counts;
}

void PickWatch::stateChanged(int state) {
    if (!clock_.isValid()) return;
    // While an expected pick is still opening, states from the stream already playing are dropped
    // until Transitioning arrives.
    if (opening_ && state != Transitioning) return;
    opening_ = false;
    if (state == Buffering && playing_) ++rebuffers_;
    if (state == Playing) playing_ = true;
    tell(QStringLiteral("state %1 %2").arg(state).arg(at()));
}

void PickWatch::pictureShown(bool newFrame) {
    if (!clock_.isValid() || opening_) return;
    const qint64 now = clock_.nsecsElapsed();
    if (!pictureSeen_) {
        pictureSeen_ = true;
        lastFrameNs_ = now;
        tell(QStringLiteral("picture %1").arg(at()));
    }
    if (!newFrame) return;
    ++frames_;
    // kStallMs of 200 gives 200,000,000 ns, so new frames at 1.00 s and 1.25 s count as one stall.
    if (now - lastFrameNs_ > kStallMs * 1000000) ++stalls_;
    lastFrameNs_ = now;
}

QString PickWatch::at() const { return QString::number(clock_.nsecsElapsed() / 1e6, 'f', 1); }

}  // namespace lumeq
