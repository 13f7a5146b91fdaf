#pragma once
// `tasi`: the list window follows the player window's moves. Called on every tick
// of the player window's 125 ms timer.
#include "ui/module1.h"
#include "ui/twips_window.h"

namespace lumeq {

void tasi(Module1& m, TwipsWindow& player, TwipsWindow& list);

}  // namespace lumeq
