#pragma once
// A scaled screen for the program on the test display, the two ways a desktop
// scales: the X resources' Xft.dpi (set on the display before the program
// starts, and taken back after) or Qt's own QT_SCALE_FACTOR.
#include <QPoint>
#include <QProcessEnvironment>
#include <QString>
#include <cmath>
#include <optional>
#include <ostream>

namespace lumeq::test {

struct ScaleCase {
    const char* name;
    int xftDpi;               // 0: the display's resources are left alone
    const char* scaleFactor;  // nullptr: no QT_SCALE_FACTOR
    double ratio;             // server pixels to a pixel of the skin
};
inline void PrintTo(const ScaleCase& scale, std::ostream* os) { *os << scale.name; }

// Server pixels of a length in the skin's pixels, rounded once.
inline int serverPixels(double skinPixels, double ratio) {
    return static_cast<int>(std::lround(skinPixels * ratio));
}
inline QPoint serverPixels(QPoint skinPixels, double ratio) {
    return {serverPixels(skinPixels.x(), ratio), serverPixels(skinPixels.y(), ratio)};
}

class ScaledScreen {
public:
    explicit ScaledScreen(const ScaleCase& scale);
    ~ScaledScreen();
    ScaledScreen(const ScaledScreen&) = delete;
    ScaledScreen& operator=(const ScaledScreen&) = delete;

    // The environment a program started now sees the scale in.
    QProcessEnvironment environment() const { return environment_; }

private:
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    std::optional<QString> resourcesBefore_;
};

}  // namespace lumeq::test
