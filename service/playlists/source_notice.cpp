/*
 * Names sources for notices and logs, and builds the one-line notice whose opening words depend on
 * the source's kind and how far its reading got.
 */
#include "playlists/source_notice.h"

#include "net/web_address.h"

#include <QFileInfo>
#include <QUrl>

namespace lumeq::service {

QString sourceLabel(const QString& source) {
    if (!isWebAddress(source)) return QFileInfo(source).fileName();
    // Scheme, host, port and path stay; user info, query and fragment are dropped.
    return QUrl(source).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString sourcePath(const QString& source) {
    // Only the URL's path is compared, so "list.pls?id=1" still ends in .pls.
    return isWebAddress(source) ? QUrl(source).path() : source;
}

QString sourceNotice(SourceKind kind, SourceReach reach, const QString& label, const QStringList& problems) {
    if (problems.isEmpty()) return {};
    const bool playlist = kind == SourceKind::Playlist;
    QString opening;
    switch (reach) {
    case SourceReach::NotFetched: opening = playlist ? QStringLiteral("Liste alınamadı") : QStringLiteral("Rehber alınamadı"); break;
    case SourceReach::NothingTaken: opening = playlist ? QStringLiteral("Liste okunamadı") : QStringLiteral("Rehber okunamadı"); break;
    case SourceReach::SomeTaken: opening = playlist ? QStringLiteral("Listede sorun") : QStringLiteral("Rehberde sorun"); break;
    }
    return QStringLiteral("%1: %2: %3").arg(opening, label, problems.join(QStringLiteral("; ")));
}

}  // namespace lumeq::service
