#include "favourites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace lumeq::service {

namespace {

// Nobody marks more channels than a list holds; a cap keeps a looping page from growing the file.
constexpr qsizetype kMaxFavourites = 50'000;

}  // namespace

bool isChannelId(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{16}$"));
    return shape.match(text).hasMatch();
}

Favourites::Favourites(QString file) : file_(std::move(file)) {
    QFile saved(file_);
    if (!saved.open(QIODevice::ReadOnly)) return;
    for (const QJsonValue id : QJsonDocument::fromJson(saved.readAll()).object().value(QStringLiteral("favourites")).toArray())
        if (isChannelId(id.toString()) && !ids_.contains(id.toString())) ids_ += id.toString();
}

bool Favourites::set(const QString& id, bool favourite, QString* error) {
    if (!isChannelId(id)) {
        *error = QStringLiteral("not a channel id");
        return false;
    }
    QStringList changed = ids_;
    if (favourite && !changed.contains(id)) changed += id;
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
    return true;
}

}  // namespace lumeq::service
