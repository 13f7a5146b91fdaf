#include "desktop/mpris_service.h"

#include <QCryptographicHash>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include "desktop/mpris_player_adaptor.h"
#include "desktop/mpris_root_adaptor.h"
#include "desktop/mpris_signal_calls.h"

namespace lumeq {

namespace {
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// One id per name: the same channel keeps its id, another gets another. The
// name is hashed because an object path takes only letters, digits and "_".
QString trackId(const QString& title) {
    return QStringLiteral("/tv/lumeq/livetv/track/") +
           QString::fromLatin1(QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Md5).toHex());
}
}  // namespace

const QString MprisService::kServiceName = QStringLiteral("org.mpris.MediaPlayer2.lumeq_live_tv");
const QString MprisService::kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

MprisService::MprisService(MediaControls& controls, QDBusConnection bus)
    : controls_(controls), bus_(std::move(bus)), told_(controls.seen()) {
    new MprisRootAdaptor(*this);
    new MprisPlayerAdaptor(*this);
    if (!bus_.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) return;
    answerCallsSentAsSignals(bus_, kObjectPath, *this);
    bus_.registerService(kServiceName);
}

QVariantMap MprisService::metadata() const {
    const QString title = controls_.seen().title;
    if (title.isEmpty()) return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(kNoTrack))}};
    return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId(title)))},
            {QStringLiteral("xesam:title"), title}};
}

void MprisService::refresh() {
    const MediaControls::Seen now = controls_.seen();
    const QStringList changed = MediaControls::changedProperties(told_, now);
    told_ = now;
    if (changed.isEmpty()) return;
    const QVariantMap all{{QStringLiteral("PlaybackStatus"), now.playbackStatus},
                          {QStringLiteral("Metadata"), metadata()},
                          {QStringLiteral("Volume"), now.volume},
                          {QStringLiteral("CanGoNext"), now.canGoBetween},
                          {QStringLiteral("CanGoPrevious"), now.canGoBetween}};
    QVariantMap values;
    for (const QString& property : changed) values[property] = all.value(property);
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << values << QStringList();
    bus_.send(signal);
}

}  // namespace lumeq
