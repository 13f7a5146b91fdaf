#pragma once
// Ties a control model to its widget: the widget follows every change of the
// model, its fractional edges rounded to whole pixels.
#include <QWidget>
#include <functional>

#include "ui/control.h"
#include "ui/image_widget.h"

class QLabel;

namespace lumeq {

class TitleDrag;

QRect roundedRect(double left, double top, double width, double height);

// The widget takes the control's place and visibility now and after every change, and
// showContent (a picture, a text) runs in between.
void bindControl(Control& control, QWidget* widget, std::function<void()> showContent = {});

// A new widget on the parent's surface, bound to its control.
ImageWidget* addImage(QWidget* parent, ImageControl& control, ImageWidget::Fit fit);
QWidget* addLine(QWidget* parent, LineControl& control, const QColor& colour);
// A plain-text label in that font, in the colour given or the default text colour.
QLabel* addLabel(QWidget* parent, LabelControl& control, const QFont& font, const QColor* colour);

// The title art's mouse events move its window through the drag.
void bindTitleDrag(ImageWidget* titleArt, TitleDrag& drag);

}  // namespace lumeq
