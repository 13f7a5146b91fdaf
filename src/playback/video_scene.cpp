/*
 * Maps the engine's play state to the scene the video area shows; the notice is always left empty
 * here.
 */
#include "playback/video_scene.h"

#include "playback/media_player.h"

namespace lumeq {

namespace {
const std::string kConnecting = "Bağlanıyor...";
const std::string kFailed = "Yayın açılamadı";
const std::string kReconnecting = "Yeniden bağlanıyor...";
}  // namespace

VideoScene sceneFor(int playState, bool failed, bool hasVideo, const std::string& station) {
    const Backdrop stream = hasVideo ? Backdrop::Video : Backdrop::Sound;
    // Only the sound picture names the station.
    const std::string named = hasVideo ? std::string() : station;
    switch (playState) {
    case Transitioning:
        // Whatever the previous address showed is gone; nothing new is known yet.
        return {Backdrop::Black, kConnecting, {}};
    case Reconnecting:
        return {Backdrop::Black, kReconnecting, {}};
    case Buffering:
        return {stream, kConnecting, named};
    case Playing:
    case Paused:
        return {stream, {}, named};
    // The failure message shows only when the open failed; otherwise Ready is plain black.
    case Ready:
        return {Backdrop::Black, failed ? kFailed : std::string(), {}};
    // Any other state gives the default: black with no text.
    default:
        return {};
    }
}

}  // namespace lumeq
