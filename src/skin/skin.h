// The pictures, the hand pointer and the program icon shared by the player,
// list and about windows. The art is drawn at build time (see art/) and
// embedded under the resource prefix /skin.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace lumeq::skin {

// Which drawing of the pictures serves a device pixel ratio: 1 for the plain
// set, 2 for the "@2x" one. Any scaled screen takes the finer set: shrunk to
// 1.25 or 1.5 it stays sharp, where the plain set stretched goes soft.
int artScaleFor(qreal devicePixelRatio);

// The picture ":/skin/<name>.png", or its "@2x" drawing at art scale 2 (its
// device pixel ratio set, so it lays out at the same size); a null pixmap for
// an unknown name. Every call loads a new pixmap: a window loads each holder
// once and shares it.
QPixmap picture(const QString& name, int artScale);

// The picture in the set for the program's screens (the highest device pixel
// ratio among them).
QPixmap picture(const QString& name);

// The 32x32 pointing hand shown over link pictures, hot spot at the finger tip (12, 1).
QCursor handPointer();

// The program icon with every size it is drawn in.
QIcon programIcon();

}  // namespace lumeq::skin
