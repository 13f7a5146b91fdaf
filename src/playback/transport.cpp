/*
 * Turns button presses into MediaPlayer calls and mirrors the engine in the skin: volume steps
 * update the level, the engine and the gauge together, mute swaps the button's picture, and the
 * play state sets the play button and the video area's height.
 */
#include "playback/transport.h"

namespace lumeq {

namespace {
constexpr int kVolumeStep = 20;
constexpr int kMuted = -1;
constexpr int kNotMuted = 0;
}  // namespace

Transport::Transport(Module1& m, MediaPlayer& media, Controls controls, const SkinPictures& pictures)
    : m_(m), media_(media), c_(controls), pictures_(pictures) {}

void Transport::volumeDown() {
    // Steps of 20 are taken only while above 0 (up: below 100); applyVolume runs even when no step
    // was taken.
    if (num(m_.volume) > 0) m_.volume = static_cast<int>(num(m_.volume)) - kVolumeStep;
    applyVolume();
}

void Transport::volumeUp() {
    if (num(m_.volume) < 100) m_.volume = static_cast<int>(num(m_.volume)) + kVolumeStep;
    applyVolume();
}

void Transport::applyVolume() {
    // Written also when the level did not change.
    media_.setVolume(static_cast<int>(num(m_.volume)));
    // The gauge's width is the level's share of 100 of kGaugeWidth.
    c_.gauge.setWidth(num(m_.volume) / 100 * kGaugeWidth);
}

void Transport::playOrPause() {
    if (media_.playState() == Playing)
        media_.pause();
    else
        media_.play();
}

void Transport::stop() { media_.stop(); }

void Transport::muteToggle() {
    // Only -1 and 0 are acted on; any other value leaves mute and the picture as they are.
    if (media_.mute() == kMuted) {
        media_.setMute(kNotMuted);
        c_.mute.setPicture(pictures_.mute);
        return;
    }
    if (media_.mute() == kNotMuted) {
        media_.setMute(kMuted);
        c_.mute.setPicture(pictures_.buton_mute_3);
    }
}

void Transport::fullScreen() {
    // A refusal changes nothing.
    media_.setFullScreen(true);
}

void Transport::playStateReaction() {
    const int state = media_.playState();
    if (state == Undefined || state == Playing) {
        c_.video.setHeight(num(m_.video_height));
        c_.play.setPicture(pictures_.buton_play_3);
    } else {
        // Any other state takes kShortenedBy (18) off the height: 300 becomes 282.
        c_.video.setHeight(num(m_.video_height) - kShortenedBy);
        c_.play.setPicture(pictures_.play);
    }
}

}  // namespace lumeq
