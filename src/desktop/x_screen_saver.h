#pragma once
// Keeps the X server's screen saver and blanking away: suspended through its
// MIT-SCREEN-SAVER extension, or, on a server without it, by resetting its
// idle timer now and then. Does nothing away from X11 (Wayland, offscreen).
#include <QTimer>

#include "ui/screen_saver.h"

struct xcb_connection_t;

namespace lumeq {

class XScreenSaver : public ScreenSaver {
public:
    // Through the application's own X connection: a suspension lasts as long
    // as the client that asked for it.
    XScreenSaver();
    ~XScreenSaver() override;
    XScreenSaver(const XScreenSaver&) = delete;
    XScreenSaver& operator=(const XScreenSaver&) = delete;

    void inhibit() override;
    void release() override;

private:
    void suspend(bool on);
    void resetIdle();

    xcb_connection_t* connection_ = nullptr;
    bool suspendable_ = false;
    bool held_ = false;
    QTimer idleReset_;
};

}  // namespace lumeq
