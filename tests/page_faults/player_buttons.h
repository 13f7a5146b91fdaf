#pragma once
// The player window's skin buttons pressed as a user presses them: real mouse
// events on the window's own widgets, each button's work checked afterwards.
#include "app/player_application.h"
#include "support/url_catcher.h"

namespace lumeq::test {

// With a channel playing: play/pause, stop, volume down and up, mute, full
// screen, always on top, list, about, help and minimise, each checked by what it
// did. The close button is left out: its release ends the program. Records a
// test failure for every button that did not do its work.
void expectEveryButtonAnswers(PlayerApplication& player, UrlCatcher& browser);

}  // namespace lumeq::test
