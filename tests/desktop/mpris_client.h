#pragma once
// The program's media controls as the desktop reaches them over the test's
// private session bus: through playerctl, as media keys and sound menus do,
// and through raw D-Bus messages for what no well-behaved client sends.
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace lumeq::test {

inline const QString kMprisName = QStringLiteral("org.mpris.MediaPlayer2.lumeq_live_tv");
inline const QString kMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// playerctl with the arguments, for this player; what it printed, trimmed.
QString playerctl(const QStringList& args);

// A property read, or an invalid QVariant when the read failed.
QVariant property(const QString& interface, const QString& name);
// The answer to a Properties.Set, or to a method call, as the bus gives it.
QDBusMessage setProperty(const QString& interface, const QString& name, const QVariant& value);
QDBusMessage call(const QString& interface, const QString& method, const QVariantList& args = {});
// The method sent with dbus-send, with the options that say how (--print-reply, --type=...);
// whether dbus-send ended well.
bool dbusSend(const QStringList& how, const QString& interface, const QString& method);
// The player's Metadata property.
QVariantMap metadata();

// Every PropertiesChanged of the player's interface, in order.
class PropertiesChangedLog : public QObject {
    Q_OBJECT
public:
    PropertiesChangedLog();
    bool listening() const { return listening_; }
    std::vector<QVariantMap> changes;
    // Whether some change carried the property with that value.
    bool told(const QString& name, const QVariant& value) const;
    // Whether some change carried Metadata with that title.
    bool toldTitle(const QString& title) const;

private slots:
    void changed(const QString& interface, const QVariantMap& properties, const QStringList& invalidated);

private:
    bool listening_ = false;
};

}  // namespace lumeq::test
