#include "favourites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <vector>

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
    QFile saved(file_);
    if (!saved.open(QIODevice::ReadOnly)) return;
    const QJsonArray ids = QJsonDocument::fromJson(saved.readAll()).object().value(QStringLiteral("favourites")).toArray();
    markedAt_.reserve(ids.size());
    for (const QJsonValue value : ids) {
        const QString id = value.toString();
        if (!isChannelId(id) || markedAt_.contains(id)) continue;
        markedAt_.insert(id, nextMark_++);
        ids_ += id;
    }
}

bool Favourites::set(const QString& id, bool favourite, QString* error) {
    if (!isChannelId(id)) {
        *error = QStringLiteral("not a channel id");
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

}  // namespace lumeq::service
