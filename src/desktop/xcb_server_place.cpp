#include "desktop/xcb_server_place.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "desktop/x_connection.h"

namespace lumeq {

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// The windows from the window's parent up to, not including, the root; empty if
// the server cannot tell.
std::optional<std::vector<XWindowId>> ancestorsOf(xcb_connection_t* c, xcb_window_t window) {
    std::vector<XWindowId> ancestors;
    for (xcb_window_t w = window;;) {
        const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!tree) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return ancestors;
        w = tree->parent;
        ancestors.push_back(w);
    }
}

}  // namespace

XcbServerPlace::XcbServerPlace(const QWidget& window) : window_(window), connection_(xConnection()) {
    qGuiApp->installNativeEventFilter(this);
}

XcbServerPlace::~XcbServerPlace() { qGuiApp->removeNativeEventFilter(this); }

std::optional<QPoint> XcbServerPlace::place() {
    ServerPlaceTracker* tracker = known();
    return tracker ? tracker->place() : std::nullopt;
}

std::optional<QSize> XcbServerPlace::size() {
    ServerPlaceTracker* tracker = known();
    return tracker ? tracker->size() : std::nullopt;
}

ServerPlaceTracker* XcbServerPlace::known() {
    const auto window = static_cast<XWindowId>(window_.internalWinId());
    if (!connection_ || !window_.isVisible() || window == 0) return nullptr;
    // A native window made anew is another window to the server.
    if (!tracker_ || tracker_->window() != window) tracker_.emplace(window);
    if (tracker_->place() && tracker_->size()) return &*tracker_;
    return ask(*tracker_) ? &*tracker_ : nullptr;
}

bool XcbServerPlace::ask(ServerPlaceTracker& tracker) const {
    xcb_connection_t* c = connection_;
    const xcb_window_t window = tracker.window();
    if (!tracker.ancestors()) {
        const std::optional<std::vector<XWindowId>> ancestors = ancestorsOf(c, window);
        if (!ancestors) return false;
        // A window manager's frames tell their moves only to those who ask to hear them.
        const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        for (const XWindowId frame : *ancestors) xcb_change_window_attributes(c, frame, XCB_CW_EVENT_MASK, &structure);
        tracker.ancestorsFound(*ancestors);
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Both questions go out before either answer is awaited: one round trip.
    const auto placeCookie = xcb_translate_coordinates(c, window, root, 0, 0);
    const auto sizeCookie = xcb_get_geometry(c, window);
    const auto where = owned(xcb_translate_coordinates_reply(c, placeCookie, nullptr));
    const auto geometry = owned(xcb_get_geometry_reply(c, sizeCookie, nullptr));
    if (!where || !geometry) return false;
    tracker.toldByServer({where->dst_x, where->dst_y}, {geometry->width, geometry->height});
    return true;
}

bool XcbServerPlace::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!tracker_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            tracker_->configured({e->window, (event->response_type & 0x80) != 0, {e->x, e->y}, {e->width, e->height},
                                  e->border_width});
            break;
        }
        case XCB_REPARENT_NOTIFY:
            tracker_->reparented(reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window);
            break;
        case XCB_MAP_NOTIFY:
            tracker_->mapped(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
            break;
        default:
            break;
    }
    // Qt handles every event as before.
    return false;
}

}  // namespace lumeq
