#include "desktop/out_of_task_bar.h"

#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "desktop/x_connection.h"

namespace lumeq {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

std::vector<xcb_atom_t> atomList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    const auto cookie = xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
    }
    std::free(reply);
    return atoms;
}

// Before the map: the window manager reads the state as it takes the window on.
void setStateProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t state, xcb_atom_t skipTaskBar) {
    std::vector<xcb_atom_t> atoms = atomList(c, w, state);
    for (const xcb_atom_t a : atoms)
        if (a == skipTaskBar) return;
    atoms.push_back(skipTaskBar);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
}

// After the map: the window manager is asked to add the state to a managed window.
void askWindowManager(xcb_connection_t* c, xcb_window_t w, xcb_atom_t state, xcb_atom_t skipTaskBar) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = state;
    message.data.data32[0] = 1;  // add
    message.data.data32[1] = skipTaskBar;
    message.data.data32[3] = 1;  // from an application
    xcb_send_event(c, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    std::free(tree);
    xcb_flush(c);
}

}  // namespace

void keepOutOfTaskBar(QWidget& window) {
    xcb_connection_t* c = xConnection();
    if (!c) return;
    const auto w = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");

    setStateProperty(c, w, state, skipTaskBar);
    // The window manager drops the property when a window is hidden. Shown again
    // at once, the window can be taken on again before that old hide has been
    // dealt with, and so without the state: the request after the map, which
    // the window manager sees after both, settles it.
    QMetaObject::invokeMethod(
        &window, [c, w, state, skipTaskBar] { askWindowManager(c, w, state, skipTaskBar); }, Qt::QueuedConnection);
}

}  // namespace lumeq
