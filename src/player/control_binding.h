#pragma once
// Ties a control model to its widget: the widget follows every change of the
// model, its fractional edges rounded to whole pixels.
#include <QWidget>

#include "player/control.h"
#include "player/image_widget.h"

namespace lumeq {

}  // namespace lumeq
class QLabel;
namespace lumeq {

QRect roundedRect(double left, double top, double width, double height);
void bindControl(Control& control, QWidget* widget);
void bindImage(ImageControl& control, ImageWidget* widget);
// A line is drawn as a one-pixel-wide widget from y1 to y2 at x1.
void bindLine(LineControl& control, QWidget* widget);
void bindLabel(LabelControl& control, QLabel* label);

// A new widget on the parent's surface, bound to its control.
ImageWidget* addImage(QWidget* parent, ImageControl& control, ImageWidget::Fit fit);
QWidget* addLine(QWidget* parent, LineControl& control, const QColor& colour);
// A plain-text label in that font, in the colour given or the default text colour.
QLabel* addLabel(QWidget* parent, LabelControl& control, const QFont& font, const QColor* colour);

}  // namespace lumeq
