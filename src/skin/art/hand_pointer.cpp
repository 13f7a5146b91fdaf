#include "skin/art/hand_pointer.h"

#include "skin/art/canvas.h"

#include <QRect>

namespace lumeq::skin::art {

namespace {

// The hand's white parts. Neighbouring parts leave a one-pixel gap, which the
// outline pass turns into the black line between two fingers.
const QRect kParts[] = {
    QRect(12, 2, 2, 13),   // index finger; its outline's top row is the hot spot row
    QRect(15, 8, 2, 7),    // middle finger
    QRect(18, 9, 2, 6),    // ring finger
    QRect(21, 11, 2, 5),   // little finger
    QRect(12, 15, 11, 9),  // palm
    QRect(13, 24, 9, 1),   // heel of the hand, narrowing to the wrist
    QRect(14, 26, 7, 3),   // cuff
};

// The thumb, lying along the palm's left side: one row of pixels per entry.
struct Row { int y, from, to; };
const Row kThumb[] = {
    {15, 7, 9}, {16, 7, 10}, {17, 8, 11}, {18, 9, 11}, {19, 10, 11}, {20, 11, 11},
};

}  // namespace

QImage handPointer() {
    QImage hand = canvas(32, 32);
    auto white = [&](int x, int y) { hand.setPixelColor(x, y, Qt::white); };
    for (const QRect& part : kParts)
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                white(x, y);
    for (const Row& row : kThumb)
        for (int x = row.from; x <= row.to; ++x)
            white(x, row.y);

    // Outline: every empty pixel that touches the hand along a side turns black.
    const QImage shape = hand.copy();
    auto inHand = [&](int x, int y) {
        return shape.rect().contains(x, y) && shape.pixelColor(x, y).alpha() > 0;
    };
    for (int y = 0; y < hand.height(); ++y)
        for (int x = 0; x < hand.width(); ++x)
            if (!inHand(x, y) &&
                (inHand(x - 1, y) || inHand(x + 1, y) || inHand(x, y - 1) || inHand(x, y + 1)))
                hand.setPixelColor(x, y, Qt::black);
    return hand;
}

}  // namespace lumeq::skin::art
