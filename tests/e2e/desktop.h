#pragma once
// The test display as a user meets it: windows as the window manager shows them,
// the pointer and its buttons (xdotool), and what the screen shows (import).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <ostream>
#include <vector>

namespace lumeq::test {

// Where the window stands on the screen and how big it is.
QRect windowGeometry(const QString& window);
// Mapped and visible: neither hidden, withdrawn nor minimised.
bool isViewable(const QString& window);
// A window directly inside another, as the X server keeps it: its id (a decimal
// number, as xdotool gives ids) and its place relative to the outer window.
struct ChildWindow {
    QString id;
    QRect geometry;
};
// The windows directly inside the window, mapped or not, bottom first.
std::vector<ChildWindow> childWindows(const QString& window);
// Whether the window's _NET_WM_STATE holds the atom, e.g. "_NET_WM_STATE_ABOVE".
bool hasWindowState(const QString& window, const QString& atom);

constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;

// Pointer moves and button changes, in the order they are asked for.
void pointerTo(const QString& window, QPoint windowRelative);
void pointerBy(QPoint distance);
void buttonDown(int button);
void buttonUp(int button);
void clickOn(const QString& window, QPoint windowRelative, int button = kLeftButton);
// Clicks where the pointer is, one right after the other: a pair comes within the
// double-click time.
void quickClicks(int count, int button = kLeftButton);

// What a click on the task bar entry does: the window comes back and gets the focus.
void activate(const QString& window);

// The whole screen as it shows now; a null image if it could not be read.
QImage grabScreen();

}  // namespace lumeq::test

// gtest shows window places and distances readably.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
