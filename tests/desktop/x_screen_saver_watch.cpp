/*
 * Watches the X server's screen saver over a connection of its own. The constructor saves the
 * server's settings, sets the idle timeout to kIdleTime, resets the idle count and only then sets
 * ready. The destructor restores the saved settings only when ready. on queries the screen-saver
 * extension for the root window, and comesOn polls it.
 */
#include "x_screen_saver_watch.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "support/x11_tools.h"

namespace lumeq::test {

XScreenSaverWatch::XScreenSaverWatch() {
    connection_ = xcb_connect(nullptr, nullptr);
    // If the connection fails, ready_ stays false.
    if (xcb_connection_has_error(connection_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    xcb_get_screen_saver_reply_t* settings =
        xcb_get_screen_saver_reply(connection_, xcb_get_screen_saver(connection_), nullptr);
    if (!settings) return;
    timeout_ = static_cast<int16_t>(settings->timeout);
    interval_ = static_cast<int16_t>(settings->interval);
    blanking_ = settings->prefer_blanking;
    exposures_ = settings->allow_exposures;
    std::free(settings);
    // An interval of 0 turns off cycling, so the saver turns on after two idle seconds.
    xcb_set_screen_saver(connection_, static_cast<int16_t>(kIdleTime.count()), 0, XCB_BLANKING_DEFAULT,
                         XCB_EXPOSURES_DEFAULT);
    wake();
    ready_ = true;
}

XScreenSaverWatch::~XScreenSaverWatch() {
    if (ready_) {
        // Puts back the settings saved in the constructor.
        xcb_set_screen_saver(connection_, timeout_, interval_, blanking_, exposures_);
        wake();
    }
    xcb_disconnect(connection_);
}

bool XScreenSaverWatch::on() const {
    xcb_screensaver_query_info_reply_t* info =
        xcb_screensaver_query_info_reply(connection_, xcb_screensaver_query_info(connection_, root_), nullptr);
    // A failed query counts as off.
    const bool saving = info && info->state == XCB_SCREENSAVER_STATE_ON;
    std::free(info);
    return saving;
}

void XScreenSaverWatch::wake() const {
    xcb_force_screen_saver(connection_, XCB_SCREEN_SAVER_RESET);
    // The force request is only queued until this flush.
    xcb_flush(connection_);
}

// Polls for up to three idle times, six seconds.
bool XScreenSaverWatch::comesOn() const { return waitUntil([&] { return on(); }, 3 * kIdleTime); }

}  // namespace lumeq::test
