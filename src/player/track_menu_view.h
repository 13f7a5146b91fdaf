#pragma once
// The tracks menu on screen: trackMenu's items in a QMenu, the marked ones
// checked, placed by popupPlace so that it leaves the skin's buttons in sight.
// It goes once closed; a choice goes to the engine.
#include <QPoint>
#include <QRect>
#include <vector>

class QMenu;
class QWidget;

namespace lumeq {

class MediaPlayer;

// window: the player window, which the menu belongs to; buttons: the places of
// its skin's buttons on the screen.
QMenu* popUpTrackMenu(MediaPlayer& media, QWidget& window, QPoint click, const std::vector<QRect>& buttons);

}  // namespace lumeq
