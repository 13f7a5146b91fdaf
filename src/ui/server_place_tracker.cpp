#include "ui/server_place_tracker.h"

#include <algorithm>

namespace lumeq {

void ServerPlaceTracker::toldByServer(QPoint place, QSize size) {
    place_ = place;
    size_ = size;
}

void ServerPlaceTracker::configured(const ConfigureNotice& e) {
    if (e.window == window_) {
        // Both kinds tell the size exactly.
        size_ = e.size;
        const bool onRoot = e.synthetic || (ancestors_ && ancestors_->empty());
        if (onRoot)
            place_ = e.place + QPoint(e.border, e.border);
        else
            place_.reset();  // relative to a frame whose place is not known here
        return;
    }
    if (isAncestor(e.window)) place_.reset();
}

void ServerPlaceTracker::reparented(XWindowId window) {
    if (window != window_ && !isAncestor(window)) return;
    ancestors_.reset();
    place_.reset();
}

void ServerPlaceTracker::mapped(XWindowId window) {
    // Asked once at every map: a window manager may have placed it meanwhile.
    if (window != window_) return;
    place_.reset();
    size_.reset();
}

bool ServerPlaceTracker::isAncestor(XWindowId window) const {
    return ancestors_ && std::find(ancestors_->begin(), ancestors_->end(), window) != ancestors_->end();
}

}  // namespace lumeq
