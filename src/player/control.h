#pragma once
// The placement model of a window's inside: fractional pixels, as the window logic
// computes them. A view binds each control to a widget and rounds only there.
#include <QPixmap>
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

// A line from (x1, y1) to (x2, y2), in pixels.
class LineControl : public Control {
public:
    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    void setLine(double x1, double y1, double x2, double y2) {
        x1_ = x1; y1_ = y1; x2_ = x2; y2_ = y2;
        changed();
    }
    void setX(double x) { x1_ = x; x2_ = x; changed(); }

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace lumeq
