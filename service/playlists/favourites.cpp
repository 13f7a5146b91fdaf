#include "playlists/favourites.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/keep_aside.h"
#include "base/log.h"
#include "playlists/favourites_file.h"

namespace lumeq::service {

namespace {

// Nobody marks more channels than a list holds; a cap keeps a looping page from growing the file.
constexpr qsizetype kMaxFavourites = 50'000;

// The number a channel id spells in its sixteen hex digits, or nothing for any other text. By
// hand rather than with a pattern: a file of fifty thousand ids is checked at every start, and
// every channel of a list is looked up.
std::optional<quint64> idNumber(const QString& text) {
    if (text.size() != 16) return std::nullopt;
    quint64 number = 0;
    for (const QChar c : text) {
        const char16_t digit = c.unicode();
        if (digit >= u'0' && digit <= u'9') number = number << 4 | quint64(digit - u'0');
        else if (digit >= u'a' && digit <= u'f') number = number << 4 | quint64(digit - u'a' + 10);
        else return std::nullopt;
    }
    return number;
}

}  // namespace

bool isChannelId(const QString& text) {
    return idNumber(text).has_value();
}

Favourites::Favourites(QString file) : file_(std::move(file)) {
    read();
}

bool Favourites::read() {
    FavouritesFile found = readFavouritesFile(file_);
    if (found.state == FavouritesFile::State::Damaged) {
        QString error;
        keptAs_ = keepAside(file_, &error);
        if (keptAs_.isEmpty()) {
            found.state = FavouritesFile::State::Unreadable;
            found.problem += QStringLiteral(", and it cannot be moved aside: ") + error;
        } else {
            logLine(QStringLiteral("favourites: %1 is %2; kept as %3, the favourites start anew").arg(file_, found.problem, keptAs_));
        }
    }
    unread_ = found.state == FavouritesFile::State::Unreadable;
    if (unread_) {
        logLine(QStringLiteral("favourites: %1 cannot be used (%2); left as it is, no star is saved until it can be read")
                    .arg(file_, found.problem));
        return false;
    }
    // Ids of another shape (a hand edit, an older service) are left out; the rest of the list stays.
    markedAt_.reserve(found.ids.size());
    ids_.reserve(found.ids.size());
    for (const QString& id : found.ids) {
        const std::optional<quint64> number = idNumber(id);
        if (!number || markedAt_.contains(*number)) continue;
        markedAt_.insert(*number, nextMark_++);
        ids_ += id;
    }
    return true;
}

bool Favourites::contains(const QString& id) const {
    const std::optional<quint64> number = idNumber(id);
    return number && markedAt_.contains(*number);
}

bool Favourites::set(const QString& id, bool favourite, QString* error) {
    const std::optional<quint64> number = idNumber(id);
    if (!number) {
        *error = QStringLiteral("not a channel id");
        return false;
    }
    // Writing now would replace a file that may hold the user's list: it is read first, if it
    // can be by now.
    if (unread_ && !read()) {
        *error = QStringLiteral("%1 cannot be read; it is left as it is").arg(file_);
        return false;
    }
    QStringList changed = ids_;
    if (favourite && !markedAt_.contains(*number)) changed += id;
    if (!favourite) changed.removeAll(id);
    if (changed.size() > kMaxFavourites) {
        *error = QStringLiteral("too many favourites");
        return false;
    }
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSaveFile file(file_);
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("favourites"), QJsonArray::fromStringList(changed)}}).toJson();
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file_, file.errorString());
        return false;
    }
    ids_ = changed;
    if (!favourite) markedAt_.remove(*number);
    else if (!markedAt_.contains(*number)) markedAt_.insert(*number, nextMark_++);
    return true;
}

QStringList Favourites::inMarkedOrder(const QStringList& ids) const {
    std::vector<std::pair<qint64, QString>> marked;
    for (const QString& id : ids) {
        const std::optional<quint64> number = idNumber(id);
        if (const auto at = number ? markedAt_.constFind(*number) : markedAt_.cend(); at != markedAt_.cend())
            marked.emplace_back(at.value(), id);
    }
    std::sort(marked.begin(), marked.end());
    QStringList ordered;
    for (const auto& [at, id] : marked)
        if (ordered.isEmpty() || ordered.constLast() != id) ordered += id;
    return ordered;
}

// The row shows one line of a narrow pane: what happened and the file's name come first, the
// folder (under "~" for the home folder) last; the whole text is the row's tooltip.
QStringList Favourites::notices() const {
    const auto folderOf = [](const QString& path) {
        const QString folder = QFileInfo(path).absolutePath();
        const QString home = QDir::homePath();
        return folder.startsWith(home + QLatin1Char('/')) ? QStringLiteral("~") + folder.mid(home.size()) : folder;
    };
    if (unread_)
        return {QStringLiteral("Favoriler okunamıyor, yıldızlar kaydedilmez; %1 dosyasına dokunulmadı: %2")
                    .arg(QFileInfo(file_).fileName(), folderOf(file_))};
    if (!keptAs_.isEmpty())
        return {QStringLiteral("Favoriler okunamadı; eski dosya %1 adıyla saklandı: %2").arg(QFileInfo(keptAs_).fileName(), folderOf(keptAs_))};
    return {};
}

}  // namespace lumeq::service
