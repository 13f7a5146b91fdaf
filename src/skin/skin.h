// The pictures, the hand pointer and the program icon shared by the player,
// list and about windows. The art is drawn at build time (see art/) and
// embedded under the resource prefix /skin.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace lumeq::skin {

// The picture ":/skin/<name>.png"; a null pixmap for an unknown name.
// Every call loads a new pixmap: a window loads each holder once and shares it.
QPixmap picture(const QString& name);

// The 32x32 pointing hand shown over link pictures, hot spot at the finger tip (12, 1).
QCursor handPointer();

// The program icon with every size it is drawn in.
QIcon programIcon();

}  // namespace lumeq::skin
