/*
 * inhibit sends the desktop's Inhibit without waiting, and answered keeps the cookie it returns.
 * release sends UnInhibit with that cookie, or releases the fallback. wanted_ holds what the
 * caller last asked for, so an answer that arrives after a release is undone at once. A failed
 * call, a missing bus, or the service leaving while a hold is wanted moves the hold to the
 * fallback.
 */
#include "desktop/desktop_screen_saver.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "ui/product.h"

namespace lumeq {

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// A desktop that does not answer by then is taken as having no screen saver service.
constexpr int kAnswerWaitMs = 5000;
}  // namespace

const QString DesktopScreenSaver::kServiceName = QStringLiteral("org.freedesktop.ScreenSaver");
const QString DesktopScreenSaver::kReason = QStringLiteral("Yayın izleniyor");

DesktopScreenSaver::DesktopScreenSaver(QDBusConnection bus, ScreenSaver& fallback)
    : bus_(std::move(bus)), fallback_(fallback),
      watcher_(kServiceName, bus_, QDBusServiceWatcher::WatchForUnregistration) {
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, &receiver_, [this] { serviceGone(); });
}

DesktopScreenSaver::~DesktopScreenSaver() { release(); }

void DesktopScreenSaver::inhibit() {
    wanted_ = true;
    if (asking_) return;  // its answer finds the hold wanted again
    if (!bus_.isConnected()) {
        fallBack();
        return;
    }
    asking_ = true;
    QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kPath, kInterface, QStringLiteral("Inhibit"));
    call << product::caption() << kReason;
    // The watcher is a child of receiver_, so it goes away with this object. An answer that does
    // not come within kAnswerWaitMs arrives as an error reply.
    auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(call, kAnswerWaitMs), &receiver_);
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, &receiver_,
                     [this](QDBusPendingCallWatcher* w) { answered(*w); });
}

void DesktopScreenSaver::answered(QDBusPendingCallWatcher& call) {
    call.deleteLater();
    asking_ = false;
    const QDBusPendingReply<uint> reply = call;
    // An error after a release needs nothing, since no cookie was ever given.
    if (reply.isError()) {
        if (wanted_) fallBack();
        return;
    }
    // Example: release comes while Inhibit is on its way, so wanted_ is false and no cookie is
    // held to send. When the answer brings its cookie, it is stored here and sent straight back by
    // UnInhibit.
    cookie_ = reply.value();
    if (!wanted_) unInhibit();  // released while asking
}

void DesktopScreenSaver::release() {
    wanted_ = false;
    // Only a hold actually moved to the fallback is released there.
    if (onFallback_) fallback_.release();
    onFallback_ = false;
    if (cookie_) unInhibit();
}

void DesktopScreenSaver::unInhibit() {
    QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << *cookie_;
    bus_.send(call);
    // UnInhibit is sent without awaiting a reply, so the cookie is dropped at once.
    cookie_.reset();
}

// A service that crashed or quit took its inhibits with it.
void DesktopScreenSaver::serviceGone() {
    if (!cookie_) return;
    cookie_.reset();
    if (wanted_) fallBack();
}

void DesktopScreenSaver::fallBack() {
    onFallback_ = true;
    fallback_.inhibit();
}

}  // namespace lumeq
