#pragma once
// Reads the state of the player window off a picture of it, as a user reads it
// off the screen.
#include <QColor>
#include <QImage>
#include <optional>

#include "skin_spots.h"

namespace lumeq::test {

// The pixels of one control.
QImage look(const QImage& window, const Spot& control);

// The lit segments of the volume gauge, one per 20 of volume.
int gaugeSegments(const QImage& window);

// How many pixels of the area are within the tolerance of the colour, per channel.
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance);

// The first row of the video area that is not black: the top edge of the
// picture, which the video area centres vertically; empty when no picture shows.
std::optional<int> pictureTop(const QImage& window);

// Whether the window's own drawing has reached the screen, laid out for the
// window's size (the bottom bar is grey at its bottom); ratio: server pixels to a
// pixel of the skin.
bool skinDrawn(const QImage& window, double ratio = 1.0);

}  // namespace lumeq::test
