/*
 * Drives the real program as a child process. The constructor starts it with a private runtime
 * folder and merged output. waitForWindows finds its two windows by caption and process id and
 * tells them apart. The geometry, shot and click helpers work through the window ids it stores, so
 * they need it to have succeeded first. Output is kept in output_ because each readAll drains what
 * it returns. The destructor kills a program still running and prints its output only for a failed
 * test.
 */
#include "running_player.h"

#include <gtest/gtest.h>

#include <iostream>

#include "skin_reading.h"
#include "support/x11_tools.h"

namespace lumeq::test {

namespace {

const QString kCaption = QStringLiteral("^Lumeq Live Tv$");
constexpr auto kStartLimit = std::chrono::seconds(60);

}  // namespace

RunningPlayer::RunningPlayer(QProcessEnvironment environment, double ratio) : ratio_(ratio) {
    // runtimeFolder_ is declared before process_, so the folder exists at the start and is removed
    // only after the process object is gone.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder_.path());
    process_.setProcessEnvironment(environment);
    // Merged, so output() collects standard output and errors in the order they came.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral(LUMEQ_PLAYER_BINARY), {});
}

RunningPlayer::~RunningPlayer() {
    if (running()) {
        process_.kill();
        process_.waitForFinished(10000);
    }
    // The program talks a lot (web engine, sound); its words matter only when a test failed.
    if (::testing::Test::HasFailure())
        std::cerr << "--- output of the program ---\n" << output().toStdString() << "---\n";
}

bool RunningPlayer::waitForWindows() {
    // Both windows carry the caption; only the list window stays out of the task bar.
    const bool found = waitUntil(
        [&] {
            const QStringList windows = visibleWindows(kCaption, process_.processId());
            // Polling goes on until exactly two windows show and exactly one of them skips the
            // task bar, for example while the window manager has not yet set the states.
            if (windows.size() != 2) return false;
            const bool firstIsList = hasWindowState(windows[0], QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
            const bool secondIsList = hasWindowState(windows[1], QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
            if (firstIsList == secondIsList) return false;
            list_ = firstIsList ? windows[0] : windows[1];
            player_ = firstIsList ? windows[1] : windows[0];
            return true;
        },
        kStartLimit);
    // The drawing check has its own limit, so the whole wait can last up to two minutes.
    return found && waitUntil([&] { return skinDrawn(playerShot(), ratio_); }, kStartLimit);
}

QRect RunningPlayer::playerGeometry() const { return windowGeometry(player_); }
QRect RunningPlayer::listGeometry() const { return windowGeometry(list_); }

QImage RunningPlayer::playerShot() const { return grabScreen().copy(playerGeometry()); }
QImage RunningPlayer::listShot() const { return grabScreen().copy(listGeometry()); }

void RunningPlayer::saveShot(const QString& name) const {
    QRect both = playerGeometry();
    // A hidden list window's rectangle is left out, so the shot covers only what shows.
    if (isViewable(list_)) both = both.united(listGeometry());
    grabScreen().copy(both).save(QStringLiteral(LUMEQ_E2E_SHOTS "/%1.png").arg(name));
}

void RunningPlayer::click(const Spot& control, int button) const {
    press(control, button);
    release(button);
    parkPointer();
}

void RunningPlayer::press(const Spot& control, int button) const {
    pointerTo(player_, control.centre());
    buttonDown(button);
}

void RunningPlayer::release(int button) const { buttonUp(button); }

void RunningPlayer::parkPointer() const { pointerTo(player_, kTitleArt); }

std::optional<int> RunningPlayer::waitForExit() {
    // waitForFinished answers false for a process that has already ended.
    if (running() && !process_.waitForFinished(30000)) return std::nullopt;
    // A crash or a kill gives no exit code, only an empty result.
    if (process_.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return process_.exitCode();
}

QString RunningPlayer::output() {
    // Appended, so each call returns everything printed since the start.
    output_ += QString::fromLocal8Bit(process_.readAll());
    return output_;
}

}  // namespace lumeq::test
