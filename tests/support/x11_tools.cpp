#include "support/x11_tools.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace lumeq::test {

std::optional<QString> runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList visibleWindows(const QString& namePattern, std::optional<qint64> pid) {
    // Every condition must hold (xdotool's default is any): the program's own
    // child windows, such as the video's, carry its pid but not the caption.
    QStringList args{"search", "--all", "--onlyvisible"};
    if (pid) args << "--pid" << QString::number(*pid);
    args << "--name" << namePattern;
    const auto out = runTool("xdotool", args);
    return out ? out->split('\n', Qt::SkipEmptyParts) : QStringList{};
}

QString activeWindow() { return runTool("xdotool", {"getactivewindow"}).value_or("").trimmed(); }

QString windowStates(const QString& window) {
    return runTool("xprop", {"-id", window, "_NET_WM_STATE"}).value_or("");
}

void startKeyboardMove(const QString& window) {
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    static const char kName[] = "_NET_WM_MOVERESIZE";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(kName), kName), nullptr), &std::free);
    if (!atom) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window.toUInt();
    message.type = atom->atom;
    message.data.data32[2] = 10;  // move by keyboard
    message.data.data32[4] = 1;   // asked by an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    if (condition()) return true;
    // The event loop itself waits for the next event, so the timers of the
    // program under test tick on time while the condition is polled; a sleep
    // here would show as a stall of theirs.
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    bool held = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        held = condition();
        if (held || clock.elapsed() > limit.count()) loop.quit();
    });
    poll.start();
    loop.exec();
    return held;
}

}  // namespace lumeq::test
