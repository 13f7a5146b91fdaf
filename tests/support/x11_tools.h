#pragma once
// Looks at real windows on the test display through xdotool and xprop, as a user
// of the desktop would see them.
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace lumeq::test {

// Runs a program to its end (bounded) and returns what it printed; nullopt if it failed.
std::optional<QString> runTool(const QString& program, const QStringList& args);

// The visible top-level windows whose name matches the pattern, optionally of one process.
QStringList visibleWindows(const QString& namePattern, std::optional<qint64> pid = std::nullopt);
QString activeWindow();
// The window's _NET_WM_STATE atoms as xprop prints them.
QString windowStates(const QString& window);

// What a task bar's "Move" does: asks the window manager to move the window by the
// arrow keys (_NET_WM_MOVERESIZE_MOVE_KEYBOARD) until Return.
void startKeyboardMove(const QString& window);

// Polls the condition, running the event loop meanwhile, until it holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace lumeq::test
