/*
 * Exposes the player's MPRIS properties and methods on the bus. Getters read the service's last
 * seen controls state, and each method is passed to MediaControls, after which the service's
 * refresh runs.
 */
#include "desktop/mpris_player_adaptor.h"

#include <QDBusError>

#include "desktop/mpris_service.h"

namespace lumeq {

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService& service) : QDBusAbstractAdaptor(&service), service_(service) {}

QString MprisPlayerAdaptor::playbackStatus() const { return service_.controls().seen().playbackStatus; }

QVariantMap MprisPlayerAdaptor::metadata() const { return service_.metadata(); }

bool MprisPlayerAdaptor::canGoBetween() const { return service_.controls().seen().canGoBetween; }

double MprisPlayerAdaptor::volume() const { return service_.controls().seen().volume; }

template <typename Action>
void MprisPlayerAdaptor::act(Action action) {
    action(service_.controls());
    service_.refresh();
}

void MprisPlayerAdaptor::setVolume(double level) {
    act([level](MediaControls& c) { c.setVolume(level); });
}

void MprisPlayerAdaptor::PlayPause() {
    act([](MediaControls& c) { c.playPause(); });
}

void MprisPlayerAdaptor::Play() {
    act([](MediaControls& c) { c.play(); });
}

void MprisPlayerAdaptor::Pause() {
    act([](MediaControls& c) { c.pause(); });
}

void MprisPlayerAdaptor::Stop() {
    act([](MediaControls& c) { c.stop(); });
}

void MprisPlayerAdaptor::Next() {
    act([](MediaControls& c) { c.next(); });
}

void MprisPlayerAdaptor::Previous() {
    act([](MediaControls& c) { c.previous(); });
}

void MprisPlayerAdaptor::OpenUri(const QString&, const QDBusMessage& message) {
    if (!message.isReplyRequired()) return;  // sent as a signal, or no answer wanted
    // The delayed reply keeps the adaptor from sending its own empty answer, so the caller gets
    // only the NotSupported error sent here.
    message.setDelayedReply(true);
    service_.bus().send(
        message.createErrorReply(QDBusError::NotSupported, QStringLiteral("Channels are picked in the list")));
}

}  // namespace lumeq
