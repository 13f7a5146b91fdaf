#include "player/screen_saver_hold.h"

namespace lumeq {

ScreenSaverHold::ScreenSaverHold(const MediaPlayer& media, ScreenSaver& saver) : media_(media), saver_(saver) {
    QObject::connect(&media, &MediaPlayer::playStateChange, &receiver_, [this] { follow(); });
    QObject::connect(&media, &MediaPlayer::hasVideoChange, &receiver_, [this] { follow(); });
    follow();
}

ScreenSaverHold::~ScreenSaverHold() { end(); }

void ScreenSaverHold::end() {
    if (held_) saver_.release();
    held_ = false;
    ended_ = true;
}

void ScreenSaverHold::follow() {
    // A stall for data is still watching: letting go there would blank a screen
    // that has been idle through the whole channel the moment the stream falters.
    const int state = media_.playState();
    const bool wanted = !ended_ && media_.hasVideo() && (state == Playing || state == Buffering);
    if (wanted == held_) return;
    held_ = wanted;
    if (wanted)
        saver_.inhibit();
    else
        saver_.release();
}

}  // namespace lumeq
