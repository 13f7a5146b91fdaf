#include "app/desktop_integration.h"

#include <QDBusMessage>

#include "desktop/mpris_service.h"

namespace lumeq {

namespace {
// The bus daemon answers at once; this only bounds a hung one.
constexpr int kFlushWaitMs = 1000;
}  // namespace

DesktopIntegration::DesktopIntegration(Form1& form, const Module1& m, const QTimer& tick,
                                       std::function<void()> raise)
    : bus_(QDBusConnection::sessionBus()),
      controls_(form, m, std::move(raise)),
      screenSaver_(bus_, x_),
      hold_(form.media(), screenSaver_) {
    if (!bus_.isConnected()) return;
    mpris_ = std::make_unique<MprisService>(controls_, bus_);
    MprisService* mpris = mpris_.get();
    QObject::connect(&tick, &QTimer::timeout, mpris, [mpris] { mpris->refresh(); });
    QObject::connect(&form.media(), &MediaPlayer::playStateChange, mpris, [mpris] { mpris->refresh(); });
}

DesktopIntegration::~DesktopIntegration() = default;

void DesktopIntegration::beforeExit() {
    hold_.end();
    if (!bus_.isConnected()) return;
    // Messages leave in order: once the bus daemon has answered this, every
    // one sent before it is on its way.
    bus_.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                             QStringLiteral("/org/freedesktop/DBus"),
                                             QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
              QDBus::Block, kFlushWaitMs);
}

}  // namespace lumeq
