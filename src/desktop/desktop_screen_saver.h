#pragma once
// Keeps the screen on through the session's org.freedesktop.ScreenSaver, as
// desktops offer it; where the session has none, no bus, or its service fails
// or goes away while held, through the fallback instead. One inhibit at a time,
// with the desktop or with the fallback, never both. Nothing here waits for
// the desktop's answers.
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <optional>

#include "ui/screen_saver.h"

class QDBusPendingCallWatcher;

namespace lumeq {

class DesktopScreenSaver : public ScreenSaver {
public:
    static const QString kServiceName;
    static const QString kReason;  // shown by the desktop beside the inhibit

    DesktopScreenSaver(QDBusConnection bus, ScreenSaver& fallback);
    ~DesktopScreenSaver() override;
    DesktopScreenSaver(const DesktopScreenSaver&) = delete;
    DesktopScreenSaver& operator=(const DesktopScreenSaver&) = delete;

    void inhibit() override;
    void release() override;

private:
    void answered(QDBusPendingCallWatcher& call);
    void serviceGone();
    void unInhibit();
    void fallBack();

    QDBusConnection bus_;
    ScreenSaver& fallback_;
    QDBusServiceWatcher watcher_;
    bool wanted_ = false;
    bool asking_ = false;            // an Inhibit is on its way
    std::optional<uint> cookie_;     // the desktop's inhibit we hold
    bool onFallback_ = false;
    QObject receiver_;               // ends the answers' connections with this object
};

}  // namespace lumeq
