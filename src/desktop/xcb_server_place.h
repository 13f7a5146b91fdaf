#pragma once
// A shown top-level widget's place and size on the X server, kept from the events
// the server sends (ConfigureNotify, ReparentNotify, MapNotify) and asked of the
// server only when they leave it unknown: at a map, after a move of a window
// manager's frame, after a configure relative to it.
#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QSize>
#include <optional>

#include "ui/server_place_tracker.h"

class QWidget;
struct xcb_connection_t;

namespace lumeq {

class XcbServerPlace : public QAbstractNativeEventFilter {
public:
    explicit XcbServerPlace(const QWidget& window);
    ~XcbServerPlace() override;
    XcbServerPlace(const XcbServerPlace&) = delete;
    XcbServerPlace& operator=(const XcbServerPlace&) = delete;

    // Empty where there is no X server or the window is not shown.
    std::optional<QPoint> place();
    std::optional<QSize> size();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // The tracker of the window's current native window, told by the server what
    // the events have left unknown; empty as for place().
    ServerPlaceTracker* known();
    bool ask(ServerPlaceTracker& tracker) const;

    const QWidget& window_;
    // Looked up once: the player's timer reads the place eight times a second.
    xcb_connection_t* const connection_;
    std::optional<ServerPlaceTracker> tracker_;
};

}  // namespace lumeq
