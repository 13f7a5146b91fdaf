#include "favourites.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <vector>

#include "favourites_file.h"
#include "keep_aside.h"
#include "log.h"

namespace lumeq::service {

namespace {

// Nobody marks more channels than a list holds; a cap keeps a looping page from growing the file.
constexpr qsizetype kMaxFavourites = 50'000;

}  // namespace

// By hand rather than with a pattern: a file of fifty thousand ids is checked at every start.
bool isChannelId(const QString& text) {
    return text.size() == 16 &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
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
        if (!isChannelId(id) || markedAt_.contains(id)) continue;
        markedAt_.insert(id, nextMark_++);
        ids_ += id;
    }
    return true;
}

bool Favourites::set(const QString& id, bool favourite, QString* error) {
    if (!isChannelId(id)) {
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
    if (favourite && !markedAt_.contains(id)) changed += id;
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
    if (!favourite) markedAt_.remove(id);
    else if (!markedAt_.contains(id)) markedAt_.insert(id, nextMark_++);
    return true;
}

QStringList Favourites::inMarkedOrder(const QStringList& ids) const {
    std::vector<std::pair<qint64, QString>> marked;
    for (const QString& id : ids)
        if (const auto at = markedAt_.constFind(id); at != markedAt_.cend()) marked.emplace_back(at.value(), id);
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
