#include "ui/popup_place.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace lumeq {

namespace {

int covered(const QRect& r, const std::vector<QRect>& keepClear) {
    int area = 0;
    for (const QRect& k : keepClear) {
        const QRect both = r.intersected(k);
        area += both.width() * both.height();
    }
    return area;
}

// How far the popup is from the click: 0 when a corner is at it.
int distance(const QRect& r, QPoint click) {
    int best = INT_MAX;
    for (const QPoint corner : {r.topLeft(), r.topRight() + QPoint(1, 0), r.bottomLeft() + QPoint(0, 1),
                                r.bottomRight() + QPoint(1, 1)})
        best = std::min(best, (corner - click).manhattanLength());
    return best;
}

}  // namespace

QPoint popupPlace(QSize popup, QPoint click, QRect screen, QRect window, const std::vector<QRect>& keepClear) {
    // Left or right of the click, or beside the window; below or above the
    // click, or against an edge of something to keep clear.
    std::vector<int> xs{click.x(), click.x() - popup.width(), window.left() - popup.width(), window.right() + 1};
    std::vector<int> ys{click.y(), click.y() - popup.height()};
    for (const QRect& k : keepClear) {
        ys.push_back(k.bottom() + 1);
        ys.push_back(k.top() - popup.height());
    }
    const int maxX = screen.right() + 1 - popup.width(), maxY = screen.bottom() + 1 - popup.height();
    QRect best;
    int bestCovered = INT_MAX, bestDistance = INT_MAX;
    for (const int y : ys)
        for (const int x : xs) {
            const QRect r(QPoint(std::clamp(x, screen.left(), std::max(screen.left(), maxX)),
                                 std::clamp(y, screen.top(), std::max(screen.top(), maxY))),
                          popup);
            const int c = covered(r, keepClear), d = distance(r, click);
            if (c < bestCovered || (c == bestCovered && d < bestDistance)) {
                best = r;
                bestCovered = c;
                bestDistance = d;
            }
        }
    return best.topLeft();
}

}  // namespace lumeq
