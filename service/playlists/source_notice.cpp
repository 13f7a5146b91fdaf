#include "playlists/source_notice.h"

#include "net/web_address.h"

#include <QFileInfo>
#include <QUrl>

namespace lumeq::service {

QString sourceLabel(const QString& source) {
    if (!isWebAddress(source)) return QFileInfo(source).fileName();
    return QUrl(source).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString sourcePath(const QString& source) {
    return isWebAddress(source) ? QUrl(source).path() : source;
}

QString sourceNotice(const QString& label, const QStringList& problems) {
    if (problems.isEmpty()) return {};
    return QStringLiteral("Liste okunamadı: %1: %2").arg(label, problems.join(QStringLiteral("; ")));
}

}  // namespace lumeq::service
