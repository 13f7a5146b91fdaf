#include "channels/follow_step.h"

namespace lumeq {

void tasi(Module1& m, TwipsWindow& player, TwipsWindow& list) {
    // A minimised player window reports no useful place; the list window waits
    // where it is and resumes from the same `last_left` / `last_top`.
    if (player.platform().state() == WindowState::Minimised) return;
    // Neither does a player window the window system has not placed yet: at the
    // start it may stand anywhere for a moment before the window manager puts it
    // where it was asked to be.
    if (!player.platform().positionConfirmed()) return;

    // The player window's place is read once: while the window manager moves it,
    // a second read may already differ, and that step would be lost to the list.
    const QPointF place = player.topLeft();
    const auto left = static_cast<float>(place.x());
    const auto top = static_cast<float>(place.y());
    // Left and Top are followed independently; any difference at all is applied,
    // whether the list window is shown, hidden, docked or dragged away.
    if (left != num(m.last_left)) {
        list.setLeft(list.left() + (left - static_cast<float>(num(m.last_left))));
        m.last_left = left;
    }
    if (top != num(m.last_top)) {
        list.setTop(list.top() + (top - static_cast<float>(num(m.last_top))));
        m.last_top = top;
    }
}

}  // namespace lumeq
