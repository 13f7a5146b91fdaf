#pragma once
// The desktop's screen saver and screen blanking, as the player keeps them away
// while a picture plays (player/screen_saver_hold.h). The real side asks the
// desktop or the X server (desktop/); tests record the calls.
namespace lumeq {

class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    // Keeps the screen on until release(). Never called twice in a row.
    virtual void inhibit() = 0;
    // Lets the screen blank again. Called only after inhibit().
    virtual void release() = 0;
};

}  // namespace lumeq
