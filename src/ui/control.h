#pragma once
// The placement model of a window's inside: fractional pixels, as the window logic
// computes them. A view binds each control to a widget and rounds only there.
#include <QPixmap>
#include <QtGlobal>
#include <QString>
#include <functional>

namespace lumeq {

class Control {
public:
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    bool visible() const { return visible_; }

    void setLeft(double v) { left_ = v; changed(); }
    void setTop(double v) { top_ = v; changed(); }
    void setWidth(double v) { width_ = v; changed(); }
    void setHeight(double v) { height_ = v; changed(); }
    void setVisible(bool v) { visible_ = v; changed(); }
    void place(double left, double top, double width, double height) {
        left_ = left; top_ = top; width_ = width; height_ = height;
        changed();
    }

    // The view's hook: called after every change of the control.
    std::function<void()> onChange;

protected:
    void changed() { if (onChange) onChange(); }

private:
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
};

// An image control. Pictures are shared, never copied: a control shows a holder's
// picture when both refer to the same picture object.
class ImageControl : public Control {
public:
    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& p) { picture_ = p; changed(); }
    bool shows(const QPixmap& holder) const { return samePicture(picture_, holder); }
    static bool samePicture(const QPixmap& a, const QPixmap& b) {
        return !a.isNull() && a.cacheKey() == b.cacheKey();
    }

private:
    QPixmap picture_;
};

class LabelControl : public Control {
public:
    const QString& text() const { return text_; }
    void setText(const QString& t) { text_ = t; changed(); }

private:
    QString text_;
};

// A vertical line from (x1, y1) to (x2, y2), in pixels: on screen a one-pixel-wide control
// at x1 from y1 to y2, which is the place it keeps as a control.
class LineControl : public Control {
public:
    double x1() const { return left(); }
    double y1() const { return top(); }
    double x2() const { return left(); }
    double y2() const { return top() + height(); }
    void setLine(double x1, double y1, [[maybe_unused]] double x2, double y2) {
        Q_ASSERT(x1 == x2);
        place(x1, y1, 1, y2 - y1);
    }
    void setX(double x) { setLeft(x); }
};

}  // namespace lumeq
