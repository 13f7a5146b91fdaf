#include "channels/follow_step.h"

namespace lumeq {

void tasi(Module1& m, TwipsWindow& player, TwipsWindow& list) {
    // A minimised player window reports no useful place; the list window waits
    // where it is and resumes from the same `last_left` / `last_top`.
    if (player.platform().state() == WindowState::Minimised) return;

    // Left and Top are followed independently; any difference at all is applied,
    // whether the list window is shown, hidden, docked or dragged away.
    if (player.left() != num(m.last_left)) {
        list.setLeft(list.left() + (player.left() - static_cast<float>(num(m.last_left))));
        m.last_left = player.left();
    }
    if (player.top() != num(m.last_top)) {
        list.setTop(list.top() + (player.top() - static_cast<float>(num(m.last_top))));
        m.last_top = player.top();
    }
}

}  // namespace lumeq
