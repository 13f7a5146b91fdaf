// The program icon: a television set with antennas, after the source art icon.svg.
#pragma once

#include <QImage>

namespace lumeq::skin::art {

// icon_<side>: icon.svg rendered at side x side pixels, anti-aliased.
QImage tvIcon(int side);

// icon_16: the set drawn pixel by pixel in the colours of the source art, since
// the outline of the scalable art thins to a blur at this size.
QImage tvIconSixteenPixels();

// icon_32: the set at 32x32 drawn pixel by pixel in the sixteen colours of the
// classic palette, every pixel either opaque or transparent.
QImage tvIconSixteenColours();

}  // namespace lumeq::skin::art
