#pragma once
// What the desktop's media controls (MPRIS: media keys, sound menus, widgets)
// read of the player and what they do to it, in terms of the player window: its
// play and stop buttons, its volume steps and gauge, its title line. The bus
// side (src/app) only carries this over.
#include <QString>
#include <QStringList>
#include <functional>

#include "player/form1.h"
#include "ui/module1.h"

namespace lumeq {

class DesktopMediaControls {
public:
    // What the desktop is shown, as MPRIS names it.
    struct Seen {
        QString playbackStatus;  // "Playing", "Paused" or "Stopped"
        QString title;           // the name the title line shows; empty for the banner
        double volume = 0;       // 0.0 to 1.0
        bool operator==(const Seen&) const = default;
    };

    // raise brings the windows forward, as a second copy's start does.
    DesktopMediaControls(Form1& form, const Module1& m, std::function<void()> raise);

    Seen seen() const;
    // The MPRIS properties whose values differ between the two: "PlaybackStatus",
    // "Metadata", "Volume".
    static QStringList changedProperties(const Seen& before, const Seen& after);

    // Each a click on the skin's button, so its picture ends as a click leaves it.
    void playPause();
    void play();   // only when not playing: a click would pause
    void pause();  // only when playing: a click would play
    void stop();
    // Clamped to 0..1, then to the gauge's nearest step, reached with the volume
    // buttons' own steps. A level that is not a number changes nothing.
    void setVolume(double level);

    void raise() { raise_(); }
    // As the close button: playback stops and the program ends.
    void quit() { form_.closeRequest(); }

private:
    Form1& form_;
    const Module1& m_;
    std::function<void()> raise_;
};

}  // namespace lumeq
