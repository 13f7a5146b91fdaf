#pragma once
// The web engine's switches the panes want. Qt WebEngine reads them, with the
// user's own, from QTWEBENGINE_CHROMIUM_FLAGS when its first profile is made.
#include <QByteArray>

namespace lumeq {

// Ours first, then the user's: of a switch given twice the last counts, so a
// user's own choice stays theirs.
QByteArray withPanesSwitches(const QByteArray& users);

// Puts them into the environment; to be called before the first profile is made.
void addPanesSwitches();

}  // namespace lumeq
