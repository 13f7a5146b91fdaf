#pragma once
// The real program, started as its own process on the test display, and driven
// the way a user drives it: pointer clicks on its windows.
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "desktop.h"
#include "skin_spots.h"

namespace lumeq::test {

// The list window docks 4600 twips, 306 2/3 pixels, right of the player window's left edge.
inline constexpr double kDockedOffset = 306 + 2.0 / 3;

// Docked to the screen's pixel: the list window's first column is the next after
// the player window's last, level with its top.
inline bool touching(const QRect& player, const QRect& list) {
    return list.left() == player.left() + player.width() && list.top() == player.top();
}

class RunningPlayer {
public:
    // Starts the program with a runtime folder of its own, so no other copy on
    // this machine counts as its running first copy, in the given environment, on
    // a screen scaled by ratio (server pixels to a pixel of the skin).
    explicit RunningPlayer(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(),
                           double ratio = 1.0);
    ~RunningPlayer();
    RunningPlayer(const RunningPlayer&) = delete;
    RunningPlayer& operator=(const RunningPlayer&) = delete;

    // Waits until the player and the list window are on the screen and the
    // player window is drawn; false if that does not happen.
    bool waitForWindows();

    const QString& playerWindow() const { return player_; }
    const QString& listWindow() const { return list_; }
    QRect playerGeometry() const;
    QRect listGeometry() const;

    // The window as the screen shows it now.
    QImage playerShot() const;
    QImage listShot() const;
    // Saves what the two windows show now as <name>.png in the test's folder.
    void saveShot(const QString& name) const;

    // A click on a control of the player window. The pointer then rests on the
    // title art, so no tooltip covers what the test looks at next.
    void click(const Spot& control, int button = kLeftButton) const;
    void press(const Spot& control, int button = kLeftButton) const;
    void release(int button = kLeftButton) const;
    void parkPointer() const;

    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    // The exit code once the program has ended on its own; empty if it does not
    // end in time or does not end normally.
    std::optional<int> waitForExit();
    // Everything the program has printed so far.
    QString output();

private:
    QTemporaryDir runtimeFolder_;
    QProcess process_;
    QString player_;
    QString list_;
    QString output_;
    double ratio_;
};

}  // namespace lumeq::test
