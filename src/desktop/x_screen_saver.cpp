#include "desktop/x_screen_saver.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "desktop/x_connection.h"

namespace lumeq {

namespace {
// Shorter than the shortest idle time desktops offer (a minute).
constexpr auto kIdleResetEvery = std::chrono::seconds(30);

// Suspend came with version 1.1 of the extension.
bool canSuspend(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present) return false;
    xcb_screensaver_query_version_reply_t* version = xcb_screensaver_query_version_reply(
        connection, xcb_screensaver_query_version(connection, 1, 1), nullptr);
    const bool suspendable = version && (version->server_major_version > 1 ||
                                         (version->server_major_version == 1 && version->server_minor_version >= 1));
    std::free(version);
    return suspendable;
}
}  // namespace

XScreenSaver::XScreenSaver() : connection_(xConnection()) {
    if (!connection_) return;
    suspendable_ = canSuspend(connection_);
    idleReset_.setInterval(kIdleResetEvery);
    QObject::connect(&idleReset_, &QTimer::timeout, &idleReset_, [this] { resetIdle(); });
}

XScreenSaver::~XScreenSaver() {
    if (held_) release();
}

void XScreenSaver::inhibit() {
    held_ = true;
    if (!connection_) return;
    if (suspendable_) {
        suspend(true);
        return;
    }
    resetIdle();
    idleReset_.start();
}

void XScreenSaver::release() {
    held_ = false;
    if (!connection_) return;
    if (suspendable_)
        suspend(false);
    else
        idleReset_.stop();
}

void XScreenSaver::suspend(bool on) {
    xcb_screensaver_suspend(connection_, on ? 1 : 0);
    xcb_flush(connection_);
}

void XScreenSaver::resetIdle() {
    xcb_force_screen_saver(connection_, XCB_SCREEN_SAVER_RESET);
    xcb_flush(connection_);
}

}  // namespace lumeq
