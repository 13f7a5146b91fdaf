#pragma once
// What the desktop's media controls read of the player and what they do to it, in
// terms of the player window: its play and stop buttons, its volume steps and
// gauge, its title line.
#include <functional>

#include "player/form1.h"
#include "ui/media_controls.h"
#include "ui/module1.h"

namespace lumeq {

class DesktopMediaControls : public MediaControls {
public:
    // raise brings the windows forward, as a second copy's start does.
    DesktopMediaControls(Form1& form, const Module1& m, std::function<void()> raise);

    Seen seen() const override;

    // Each a click on the skin's button, so its picture ends as a click leaves it.
    void playPause() override;
    void play() override;   // only when not playing: a click would pause
    void pause() override;  // only when playing: a click would play
    void stop() override;
    // As Page Down and Page Up.
    void next() override;
    void previous() override;
    // Clamped to 0..1, then to the gauge's nearest step, reached with the volume
    // buttons' own steps. A level that is not a number changes nothing.
    void setVolume(double level) override;

    void raise() override { raise_(); }
    // As the close button.
    void quit() override { form_.closeRequest(); }

private:
    Form1& form_;
    const Module1& m_;
    std::function<void()> raise_;
};

}  // namespace lumeq
