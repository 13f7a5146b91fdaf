#include "playlists/favourites_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

#include "base/regular_file.h"

namespace lumeq::service {

namespace {

// Fifty thousand ids, written indented, take under 1.5 MB: a bigger file is not one the service
// wrote, and is not read into memory whole.
constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

FavouritesFile damaged(const QString& problem) {
    return {FavouritesFile::State::Damaged, {}, problem};
}

}  // namespace

// What counts as damaged, and so is moved aside before a star is written, is only what cannot
// turn into the user's list by waiting: something that is not a plain file (a folder, a pipe,
// whose opening would also block), a file too big to be one, or bytes read whole that are not
// the JSON object the service writes. A file that is there but cannot be opened or read (no
// permission, too many open files, an I/O error) may be fine a moment later: it is left as it is.
FavouritesFile readFavouritesFile(const QString& path) {
    QFile file;
    switch (openRegularFile(path, file)) {
    case FileOpening::Opened:
        break;
    case FileOpening::NotRegular:
        return damaged(QStringLiteral("not a plain file"));
    case FileOpening::Failed: {
        const QString problem = qt_error_string(errno);
        // Missing (a dangling link included: its target holds nothing either), or there and not
        // readable for now.
        if (!QFileInfo::exists(path)) return {};
        return {FavouritesFile::State::Unreadable, {}, problem};
    }
    }
    if (file.size() > kMaxFileBytes) return damaged(QStringLiteral("bigger than %1 bytes").arg(kMaxFileBytes));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {FavouritesFile::State::Unreadable, {}, file.errorString()};
    if (bytes.isEmpty()) return {};

    // Qt's parser refuses text that is not UTF-8 too.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return damaged(QStringLiteral("not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset));
    const QJsonValue list = document.object().value(QStringLiteral("favourites"));
    if (!document.isObject() || !list.isArray()) return damaged(QStringLiteral("not an object with a \"favourites\" list"));
    const QJsonArray ids = list.toArray();
    FavouritesFile read{FavouritesFile::State::Read, {}, {}};
    read.ids.reserve(ids.size());
    for (const QJsonValue id : ids) read.ids += id.toString();
    return read;
}

}  // namespace lumeq::service
