/*
 * Stands in for the desktop's screen saver on the session bus. Inhibit hands out cookies counting
 * up from 1 and records each call. UnInhibit records the cookie and drops it from those held.
 * mostHeld keeps the highest number held at once.
 */
#include "fake_screen_saver_service.h"

#include <algorithm>

namespace lumeq::test {

namespace {
const QString kName = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
}  // namespace

FakeScreenSaverService::FakeScreenSaverService() : bus_(QDBusConnection::sessionBus()) {
    // onTheBus_ is true only when both the object and the service name registered.
    onTheBus_ = bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots) && bus_.registerService(kName);
}

FakeScreenSaverService::~FakeScreenSaverService() { leave(); }

void FakeScreenSaverService::leave() {
    bus_.unregisterService(kName);
    bus_.unregisterObject(kPath);
    onTheBus_ = false;
}

uint FakeScreenSaverService::Inhibit(const QString& application, const QString& reason) {
    const uint cookie = nextCookie_++;
    inhibits.push_back({application, reason, cookie});
    held_.insert(cookie);
    mostHeld = std::max(mostHeld, held_.size());
    return cookie;
}

void FakeScreenSaverService::UnInhibit(uint cookie) {
    unInhibits.push_back(cookie);
    // A cookie that was never given out, or was already given back, is still recorded but changes
    // nothing held.
    held_.erase(cookie);
}

}  // namespace lumeq::test
