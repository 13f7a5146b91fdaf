#pragma once
// Keeps a top-level window out of the task bar. Qt has no flag for it on X11, so
// the window manager is told through _NET_WM_STATE_SKIP_TASKBAR.
class QWidget;

namespace lumeq {

// Call from the window's show event, before it is mapped: Qt then merges its own
// states into the property the window manager reads at the map. Does nothing
// where the display is not X11.
void keepOutOfTaskBar(QWidget& window);

}  // namespace lumeq
