#pragma once
// Keeps the screen on while a picture plays: a video track playing, or waiting
// for its data in the middle of playing. Sound alone, a pause, a stop, a stream
// that failed, ended or dropped let the screen blank again. Holds at most one
// inhibit at a time and lets go of it for good at the end of the program.
#include <QObject>

#include "playback/media_player.h"
#include "ui/screen_saver.h"

namespace lumeq {

class ScreenSaverHold {
public:
    // Follows the engine's play state and video track from now on.
    ScreenSaverHold(const MediaPlayer& media, ScreenSaver& saver);
    ~ScreenSaverHold();
    ScreenSaverHold(const ScreenSaverHold&) = delete;
    ScreenSaverHold& operator=(const ScreenSaverHold&) = delete;

    bool held() const { return held_; }
    // Lets go and holds no more: the program is about to end.
    void end();

private:
    void follow();

    const MediaPlayer& media_;
    ScreenSaver& saver_;
    QObject receiver_;  // ends the engine's connections with this hold
    bool held_ = false;
    bool ended_ = false;
};

}  // namespace lumeq
