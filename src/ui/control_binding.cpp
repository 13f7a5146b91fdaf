/*
 * Connects placement models to Qt widgets. bindControl installs a control's onChange hook, which
 * copies the control's rounded geometry, content and visibility to the widget, and then runs the
 * hook once. The add helpers create and style a widget before binding it. The hook keeps a
 * reference to the control and a pointer to the widget, so both must outlive any later change.
 */
#include "ui/control_binding.h"

#include <QLabel>
#include <cmath>

#include "ui/title_drag.h"

namespace lumeq {

// For example, left 10.4 and width 20.3 give x from 10 to lround(30.7) = 31, a width of 21; a
// neighbour that starts at 30.7 also starts at 31.
QRect roundedRect(double left, double top, double width, double height) {
    // Round the edges, not the size, so neighbouring controls keep meeting.
    const int x0 = static_cast<int>(std::lround(left));
    const int y0 = static_cast<int>(std::lround(top));
    const int x1 = static_cast<int>(std::lround(left + width));
    const int y1 = static_cast<int>(std::lround(top + height));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void bindControl(Control& control, QWidget* widget, std::function<void()> showContent) {
    control.onChange = [&control, widget, showContent = std::move(showContent)] {
        widget->setGeometry(roundedRect(control.left(), control.top(), control.width(), control.height()));
        if (showContent) showContent();
        widget->setVisible(control.visible());
    };
    // Running the hook once now makes the widget match the control before any change.
    control.onChange();
}

ImageWidget* addImage(QWidget* parent, ImageControl& control, ImageWidget::Fit fit) {
    auto* image = new ImageWidget(parent, fit);
    bindControl(control, image, [&control, image] { image->setPixmap(control.picture()); });
    return image;
}

QWidget* addLine(QWidget* parent, LineControl& control, const QColor& colour) {
    auto* line = new QWidget(parent);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    bindControl(control, line);
    return line;
}

QLabel* addLabel(QWidget* parent, LabelControl& control, const QFont& font, const QColor* colour) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    if (colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *colour);
        label->setPalette(palette);
    }
    bindControl(control, label, [&control, label] { label->setText(control.text()); });
    return label;
}

void bindTitleDrag(ImageWidget* titleArt, TitleDrag& drag) {
    titleArt->onPress = [&drag](QPointF p, Qt::MouseButtons) { drag.mouseDown(p); };
    // TitleDrag takes the buttons before the point on a move, and a release passes no point.
    titleArt->onMove = [&drag](QPointF p, Qt::MouseButtons buttons) { drag.mouseMove(buttons, p); };
    titleArt->onRelease = [&drag](QPointF, Qt::MouseButtons) { drag.mouseUp(); };
}

}  // namespace lumeq
