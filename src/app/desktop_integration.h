#pragma once
// The player on the desktop: its media controls on the session bus (MPRIS) and
// the screen kept on while a picture plays. Without a session bus the controls
// are not offered and the X server alone keeps the screen on; either way the
// program runs as before and says nothing about it.
#include <QDBusConnection>
#include <QTimer>
#include <functional>
#include <memory>

#include "desktop/desktop_screen_saver.h"
#include "desktop/x_screen_saver.h"
#include "player/desktop_media_controls.h"
#include "player/screen_saver_hold.h"

namespace lumeq {

class MprisService;

class DesktopIntegration {
public:
    // tick: the player window's timer, after whose ticks the title line and a
    // volume set with the skin are told to the desktop. raise: as a second
    // copy's start brings the windows forward.
    DesktopIntegration(Form1& form, const Module1& m, const QTimer& tick, std::function<void()> raise);
    ~DesktopIntegration();
    DesktopIntegration(const DesktopIntegration&) = delete;
    DesktopIntegration& operator=(const DesktopIntegration&) = delete;

    // Just before the program ends at once: lets the screen blank again and
    // sees that what was sent on the bus (the answer to Quit among it) has left.
    void beforeExit();

private:
    QDBusConnection bus_;
    DesktopMediaControls controls_;
    std::unique_ptr<MprisService> mpris_;
    XScreenSaver x_;
    DesktopScreenSaver screenSaver_;
    ScreenSaverHold hold_;
};

}  // namespace lumeq
