#pragma once
// The fonts the windows are designed with, sized in pixels as the windows are
// laid out in pixels. Where Verdana is missing, a condensed stand-in keeps the
// designed texts within their designed widths.
#include <QFont>

namespace lumeq {

// Verdana bold: 11 pixels is 8.25 points, 16 is 12 points, 19 is 14.25 points
// at 96 dots per inch.
QFont verdanaBold(int pixels);

// The about window's own font, in which its notices fit their labels.
QFont aboutWindowFont();

}  // namespace lumeq
