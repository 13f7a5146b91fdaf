#pragma once
// Ties a control model to its widget: the widget follows every change of the
// model, its fractional edges rounded to whole pixels.
#include <QWidget>

#include "player/control.h"

namespace lumeq {

class ImageWidget;
}  // namespace lumeq
class QLabel;
namespace lumeq {

QRect roundedRect(double left, double top, double width, double height);
void bindControl(Control& control, QWidget* widget);
void bindImage(ImageControl& control, ImageWidget* widget);
// A line is drawn as a one-pixel-wide widget from y1 to y2 at x1.
void bindLine(LineControl& control, QWidget* widget);
void bindLabel(LabelControl& control, QLabel* label);

}  // namespace lumeq
