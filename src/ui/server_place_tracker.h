#pragma once
// Where a top-level window stands on the X server and how big it is, in the
// server's pixels, as the window system's events last told. A read between events
// costs nothing. An event that says the window moved without saying where to
// exactly (one relative to a window manager's frame, or a move of the frame
// itself) leaves the place unknown until the server is asked once.
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumeq {

using XWindowId = std::uint32_t;

// A ConfigureNotify.
struct ConfigureNotice {
    XWindowId window = 0;
    // Sent by a window manager that moved the window (ICCCM 4.1.5): the place is
    // on the root window. A real one's place is relative to the parent.
    bool synthetic = false;
    QPoint place;  // the border's outer corner
    QSize size;
    int border = 0;
};

class ServerPlaceTracker {
public:
    explicit ServerPlaceTracker(XWindowId window) : window_(window) {}

    XWindowId window() const { return window_; }
    // The top-left of the window's inside on the root window; empty while unknown,
    // and while the frames are: a frame's move would go unnoticed.
    std::optional<QPoint> place() const { return ancestors_ ? place_ : std::nullopt; }
    std::optional<QSize> size() const { return size_; }
    // The windows between this one and the root, parent first (a window manager's
    // frames); empty while unknown.
    const std::optional<std::vector<XWindowId>>& ancestors() const { return ancestors_; }

    // What the server answered when asked.
    void toldByServer(QPoint place, QSize size);
    void ancestorsFound(std::vector<XWindowId> ancestors) { ancestors_ = std::move(ancestors); }

    // Events of the window and its ancestors; others change nothing.
    void configured(const ConfigureNotice& e);
    // The window or one of its ancestors has a new parent.
    void reparented(XWindowId window);
    void mapped(XWindowId window);

private:
    bool isAncestor(XWindowId window) const;

    XWindowId window_;
    std::optional<QPoint> place_;
    std::optional<QSize> size_;
    std::optional<std::vector<XWindowId>> ancestors_;
};

}  // namespace lumeq
