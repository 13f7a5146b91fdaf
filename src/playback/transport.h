#pragma once
// The transport and volume buttons' actions on the media engine, and how the play
// button and the video area follow the engine's play state.
#include "playback/media_player.h"
#include "ui/control.h"
#include "ui/module1.h"
#include "ui/skin_button.h"
#include "ui/skin_pictures.h"

namespace lumeq {

class Transport {
public:
    struct Controls {
        SkinButton& play;
        SkinButton& mute;
        ImageControl& gauge;  // ses_gosterge
        Control& video;       // media1's area
    };
    Transport(Module1& m, MediaPlayer& media, Controls controls, const SkinPictures& pictures);

    void volumeDown();   // on the press of buton_eksi
    void volumeUp();     // on the release of buton_arti
    void playOrPause();  // on the release of buton_play
    void stop();         // on the release of buton_stop
    void muteToggle();   // on the release of buton_mute
    void fullScreen();   // on the release of buton_tamekran
    void playStateReaction();

    static constexpr double kGaugeWidth = 31;
    static constexpr double kShortenedBy = 18;

private:
    void applyVolume();

    Module1& m_;
    MediaPlayer& media_;
    Controls c_;
    const SkinPictures& pictures_;
};

}  // namespace lumeq
