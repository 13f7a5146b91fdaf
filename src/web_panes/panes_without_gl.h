#pragma once
// The web views put the engine's frames on screen with Qt Quick. Its software
// adaptation does that without a GL context: with no GPU, GL means Mesa's
// software renderer, whose code (libLLVM, over 50 MB) would otherwise stay in the
// process's memory from the list's first paint and make every wake of the idle
// program dearer.
namespace lumeq {

// Before the first view and the first profile.
void drawPanesWithoutGl();

}  // namespace lumeq
