/*
 * Ties each control model to a Qt widget by installing the control's onChange hook, which copies
 * the model's rounded geometry, visibility and content onto the widget. Each bind runs the hook
 * once, so the widget matches the model straight away, and it replaces any hook installed before.
 * The add functions create and style a widget on the parent, then bind it. The hooks hold the
 * control by reference, so the control must outlive them.
 */
#include "player/control_binding.h"

#include <QLabel>
#include <cmath>


namespace lumeq {

// Example: left 10.4 and width 20.4 give edges 10 and lround(30.8) = 31, so the width is 21, and a
// neighbour starting at 30.8 also begins at 31.
QRect roundedRect(double left, double top, double width, double height) {
    // Round the edges, not the size, so neighbouring controls keep meeting.
    const int x0 = static_cast<int>(std::lround(left));
    const int y0 = static_cast<int>(std::lround(top));
    const int x1 = static_cast<int>(std::lround(left + width));
    const int y1 = static_cast<int>(std::lround(top + height));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void bindControl(Control& control, QWidget* widget) {
    control.onChange = [&control, widget] {
        widget->setGeometry(roundedRect(control.left(), control.top(), control.width(), control.height()));
        widget->setVisible(control.visible());
    };
    // Puts the widget at the model's current place before any change arrives.
    control.onChange();
}

void bindImage(ImageControl& control, ImageWidget* widget) {
    control.onChange = [&control, widget] {
        widget->setGeometry(roundedRect(control.left(), control.top(), control.width(), control.height()));
        widget->setPixmap(control.picture());
        widget->setVisible(control.visible());
    };
    control.onChange();
}

void bindLine(LineControl& control, QWidget* widget) {
    control.onChange = [&control, widget] {
        // Only x1, y1 and y2 are used, so x2 has no effect and the width is always one pixel.
        widget->setGeometry(roundedRect(control.x1(), control.y1(), 1, control.y2() - control.y1()));
        widget->setVisible(control.visible());
    };
    control.onChange();
}

void bindLabel(LabelControl& control, QLabel* label) {
    control.onChange = [&control, label] {
        label->setGeometry(roundedRect(control.left(), control.top(), control.width(), control.height()));
        label->setText(control.text());
        label->setVisible(control.visible());
    };
    control.onChange();
}

ImageWidget* addImage(QWidget* parent, ImageControl& control, ImageWidget::Fit fit) {
    auto* image = new ImageWidget(parent, fit);
    bindImage(control, image);
    return image;
}

QWidget* addLine(QWidget* parent, LineControl& control, const QColor& colour) {
    auto* line = new QWidget(parent);
    // Without auto-fill the palette's Window colour would not be painted, and the line would not
    // show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    bindLine(control, line);
    return line;
}

QLabel* addLabel(QWidget* parent, LabelControl& control, const QFont& font, const QColor* colour) {
    auto* label = new QLabel(parent);
    // Plain text keeps markup in the title from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // A null colour leaves the label's inherited text colour.
    if (colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    bindLabel(control, label);
    return label;
}

}  // namespace lumeq
