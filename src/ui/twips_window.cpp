/*
 * Converts between the window logic's twips and the platform's Qt pixels. Sizes divide by 15 on
 * the way out, and places multiply by 15 on the way in. Width and height are kept as set and sent
 * together. Left and top are read afresh from the platform on every call.
 */
#include "ui/twips_window.h"

namespace lumeq {

TwipsWindow::TwipsWindow(WindowPlatform& platform, float width, float height)
    : platform_(platform), width_(width), height_(height) {
    // No resize reaction runs here, since onResize cannot have been set yet.
    platform_.resize(QSizeF(width_, height_) / kTwipsPerPixel);
}

float TwipsWindow::left() const { return static_cast<float>(platform_.position().x()) * kTwipsPerPixel; }
float TwipsWindow::top() const { return static_cast<float>(platform_.position().y()) * kTwipsPerPixel; }
QPointF TwipsWindow::topLeft() const { return platform_.position() * kTwipsPerPixel; }
float TwipsWindow::right() const {
    return static_cast<float>(platform_.position().x() + platform_.size().width()) * kTwipsPerPixel;
}

void TwipsWindow::setWidth(float twips) {
    width_ = twips;
    applySize();
}

void TwipsWindow::setHeight(float twips) {
    height_ = twips;
    applySize();
}

// Places keep their fraction of a pixel: on a scaled screen it is a server pixel's worth.
void TwipsWindow::setLeft(float twips) { platform_.move({twips / kTwipsPerPixel, platform_.position().y()}); }
// 150 twips is 10 pixels; 160 twips is about 10.67 pixels and keeps its fraction.
void TwipsWindow::setTop(float twips) { platform_.move({platform_.position().x(), twips / kTwipsPerPixel}); }

void TwipsWindow::applySize() {
    // The other dimension is sent again unchanged, and onResize sees the new size.
    platform_.resize(QSizeF(width_, height_) / kTwipsPerPixel);
    if (onResize) onResize();
}

}  // namespace lumeq
