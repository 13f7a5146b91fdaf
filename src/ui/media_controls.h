#pragma once
// What the desktop's media controls (MPRIS: media keys, sound menus, widgets) read
// of the player and do to it. The player's side is player/desktop_media_controls.h;
// the bus side (desktop/) only carries it over.
#include <QString>
#include <QStringList>

namespace lumeq {

class MediaControls {
public:
    // What the desktop is shown, as MPRIS names it.
    struct Seen {
        QString playbackStatus;  // "Playing", "Paused" or "Stopped"
        QString title;           // the name the title line shows; empty for the banner
        double volume = 0;       // 0.0 to 1.0
        bool canGoBetween = false;  // the list has two channels or more to go between
        bool operator==(const Seen&) const = default;
    };

    virtual ~MediaControls() = default;

    virtual Seen seen() const = 0;
    // The MPRIS properties whose values differ between the two: "PlaybackStatus",
    // "Metadata", "Volume", "CanGoNext" and "CanGoPrevious".
    static QStringList changedProperties(const Seen& before, const Seen& after);

    virtual void playPause() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // The next and the previous channel in the list's order.
    virtual void next() = 0;
    virtual void previous() = 0;
    // 0.0 to 1.0.
    virtual void setVolume(double level) = 0;
    virtual void raise() = 0;
    // Playback stops and the program ends.
    virtual void quit() = 0;
};

}  // namespace lumeq
