/*
 * Derives a channel's lasting id by hashing its name and address, and builds its link path from
 * that id, the name and the stream path's extension. The id depends only on those two texts, so a
 * refresh or reorder keeps it.
 */
#include "playlists/channel_link.h"

#include "stream_rules/channel_link_path.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace lumeq::service {

namespace {

// "m3u8", "ts", "mp3" ...: a short extension of the stream's path, or nothing.
QString extensionOf(const QString& address) {
    // One to five letters or digits after the last dot. It is matched against the URL's path, so a
    // query or fragment never supplies the extension.
    static const QRegularExpression extension(QStringLiteral(R"(\.([A-Za-z0-9]{1,5})$)"));
    const QRegularExpressionMatch match = extension.match(QUrl(address).path());
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

}  // namespace

QString channelId(const PlaylistEntry& entry) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(entry.name.toUtf8());
    // The separator keeps name "ab" with address "c" from hashing like name "a" with address "bc".
    hash.addData(QByteArrayView("\n"));
    hash.addData(entry.address.toUtf8());
    // The first 8 digest bytes become 16 lower-case hex digits, the only shape isChannelId
    // accepts.
    return QString::fromLatin1(hash.result().left(8).toHex());
}

QString channelPath(const QString& id, const PlaylistEntry& entry) {
    return QString::fromStdString(
        channelLinkPath(id.toStdString(), entry.name.toStdString(), extensionOf(entry.address).toStdString()));
}

}  // namespace lumeq::service
