#pragma once
// MPRIS calls that come as signals. `dbus-send` without --print-reply (or
// --type=method_call), the way window managers and hotkey daemons usually bind
// media keys, sends its message as a signal addressed to the player, not as a
// method call. QtDBus hands an exported adaptor method calls alone; a signal
// reaches only a connection made for it, so without one such a key did nothing.
#include <QDBusConnection>
#include <QString>

class QObject;

namespace lumeq {

// Connects each public slot of every D-Bus adaptor of object (the object
// registered at path) to the signal of the slot's name on that path and the
// adaptor's interface, from any sender. A signal sent to no one in particular
// (dbus-send without --dest) then counts too: it asks every player on the bus.
void answerCallsSentAsSignals(QDBusConnection& bus, const QString& path, QObject& object);

}  // namespace lumeq
