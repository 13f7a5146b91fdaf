/*
 * Formats the parts of a source notice: how a source is named, sizes, counts, and the joined
 * problem line.
 */
#include "source_notice.h"

#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace lumeq::service {

bool isWebAddress(const QString& text) {
    return text.startsWith(u"http://", Qt::CaseInsensitive) || text.startsWith(u"https://", Qt::CaseInsensitive);
}

QString sourceLabel(const QString& source) {
    if (!isWebAddress(source)) return QFileInfo(source).fileName();
    return QUrl(source).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString sourcePath(const QString& source) {
    return isWebAddress(source) ? QUrl(source).path() : source;
}

QString sizeText(qint64 bytes) {
    constexpr qint64 kMegabyte = 1024 * 1024;
    // Whole megabytes rounded down: 5'000'000 bytes gives "4 MB", and 1'048'575 gives "1048575
    // bayt".
    return bytes >= kMegabyte ? QStringLiteral("%1 MB").arg(bytes / kMegabyte) : QStringLiteral("%1 bayt").arg(bytes);
}

QString countText(qint64 n) {
    // The Turkish locale groups thousands with dots: 50000 gives "50.000".
    return QLocale(QLocale::Turkish).toString(n);
}

QString sourceNotice(const QString& label, const QStringList& problems) {
    // Empty when there are no problems, so callers can drop the notice.
    if (problems.isEmpty()) return {};
    return QStringLiteral("Liste okunamadı: %1: %2").arg(label, problems.join(QStringLiteral("; ")));
}

}  // namespace lumeq::service
