#pragma once
// The application's own connection to the X server: the one that Qt's windows are
// made on, so that what goes through it reaches the server in order with Qt's own
// requests for those windows.
struct xcb_connection_t;

namespace lumeq {

// nullptr away from X11 (Wayland, offscreen) or before the application object exists.
xcb_connection_t* xConnection();

}  // namespace lumeq
