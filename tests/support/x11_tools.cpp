#include "support/x11_tools.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace lumeq::test {

std::optional<QString> runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList visibleWindows(const QString& namePattern, std::optional<qint64> pid) {
    QStringList args{"search", "--onlyvisible"};
    if (pid) args << "--pid" << QString::number(*pid);
    args << "--name" << namePattern;
    const auto out = runTool("xdotool", args);
    return out ? out->split('\n', Qt::SkipEmptyParts) : QStringList{};
}

QString activeWindow() { return runTool("xdotool", {"getactivewindow"}).value_or("").trimmed(); }

QString windowStates(const QString& window) {
    return runTool("xprop", {"-id", window, "_NET_WM_STATE"}).value_or("");
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limit.count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return true;
}

}  // namespace lumeq::test
