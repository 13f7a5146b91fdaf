#pragma once
// Where a popup opened by a click goes: at the click, opening whichever way
// leaves what must stay in sight (the skin's buttons) uncovered, whole on the
// screen; failing that, beside the window.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace lumeq {

// All in the same (global) coordinates. window: the window clicked in.
QPoint popupPlace(QSize popup, QPoint click, QRect screen, QRect window, const std::vector<QRect>& keepClear);

}  // namespace lumeq
