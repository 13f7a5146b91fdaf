/*
 * A test-side client for the player's MPRIS interface on the session bus. playerctl and dbusSend
 * shell out to the command-line tools, while call sends a blocking method call to kMprisName at
 * kMprisPath. property and setProperty build on call through the Properties interface's Get and
 * Set, and metadata reads one property through property. PropertiesChangedLog subscribes when it
 * is built and records each PropertiesChanged for the player interface, which told and toldTitle
 * later scan.
 */
#include "mpris_client.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QProcess>

#include "support/x11_tools.h"

namespace lumeq::test {

namespace {
// Used both for Get and Set calls and for subscribing to the PropertiesChanged signal.
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
}  // namespace

QString playerctl(const QStringList& args) {
    // value_or turns a failed run into an empty string, so a tool that could not run reads the
    // same as one that printed nothing.
    return runTool(QStringLiteral("playerctl"), QStringList{QStringLiteral("--player=lumeq_live_tv")} + args)
        .value_or(QString())
        .trimmed();
}

QDBusMessage call(const QString& interface, const QString& method, const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(kMprisName, kMprisPath, interface, method);
    message.setArguments(args);
    // Blocks until a reply comes; an error reply is returned as a message of type ErrorMessage,
    // for the caller to inspect.
    return QDBusConnection::sessionBus().call(message);
}

bool dbusSend(const QStringList& how, const QString& interface, const QString& method) {
    QProcess send;
    // The order is: --session, the destination, the caller's options, then the object path and the
    // dotted method, for example org.mpris.MediaPlayer2.Player.Play.
    send.start(QStringLiteral("dbus-send"), QStringList{QStringLiteral("--session"), "--dest=" + kMprisName} + how +
                                                QStringList{kMprisPath, interface + '.' + method});
    // False on a 20-second timeout, a crash or a nonzero exit code.
    return send.waitForFinished(20000) && send.exitStatus() == QProcess::NormalExit && send.exitCode() == 0;
}

QVariant property(const QString& interface, const QString& name) {
    const QDBusMessage reply = call(kPropertiesInterface, QStringLiteral("Get"), {interface, name});
    // An error reply or an empty reply gives an invalid QVariant rather than a failure.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    // Get answers with a variant, which is unwrapped here.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

QDBusMessage setProperty(const QString& interface, const QString& name, const QVariant& value) {
    // Set expects a D-Bus variant, so the value is wrapped in QDBusVariant.
    return call(kPropertiesInterface, QStringLiteral("Set"), {interface, name, QVariant::fromValue(QDBusVariant(value))});
}

QVariantMap metadata() {
    // The map can arrive as a QDBusArgument, which qdbus_cast decodes; a failed read gives an
    // empty map.
    return qdbus_cast<QVariantMap>(property(kPlayerInterface, QStringLiteral("Metadata")));
}

PropertiesChangedLog::PropertiesChangedLog() {
    // An empty service name accepts the signal from any sender at that path; listening_ records
    // whether the subscription succeeded.
    listening_ = QDBusConnection::sessionBus().connect(QString(), kMprisPath, kPropertiesInterface,
                                          QStringLiteral("PropertiesChanged"), this,
                                          SLOT(changed(QString, QVariantMap, QStringList)));
}

void PropertiesChangedLog::changed(const QString& interface, const QVariantMap& properties, const QStringList&) {
    // Changes on other interfaces are dropped, and the invalidated names are ignored.
    if (interface == kPlayerInterface) changes.push_back(properties);
}

bool PropertiesChangedLog::told(const QString& name, const QVariant& value) const {
    // Matches any single change carrying the property, compared with QVariant equality.
    for (const QVariantMap& change : changes)
        if (change.contains(name) && change.value(name) == value) return true;
    return false;
}

bool PropertiesChangedLog::toldTitle(const QString& title) const {
    for (const QVariantMap& change : changes)
        if (change.contains(QStringLiteral("Metadata")) &&
            qdbus_cast<QVariantMap>(change.value(QStringLiteral("Metadata"))).value(QStringLiteral("xesam:title")) == title)
            return true;
    return false;
}

}  // namespace lumeq::test
