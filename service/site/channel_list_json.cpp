#include "site/channel_list_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <optional>

#include "base/name_fold.h"
#include "guide/guide_book.h"
#include "playlists/channel_link.h"
#include "playlists/favourites.h"
#include "playlists/user_channels.h"

namespace lumeq::service {

namespace {

// Enough for now and next through a page that stays open a while; the page asks again every minute.
constexpr qint64 kGuideAheadSeconds = 6 * 60 * 60;
constexpr size_t kProgrammesPerChannel = 4;

const char* const kLogoColours[] = {"#c8102e", "#1e8e3e", "#f08c00", "#0b7a75", "#7b2cbf", "#9c5a2b", "#3a5ba0", "#5f6b7a"};

QJsonArray programmesJson(const std::vector<Programme>& programmes) {
    QJsonArray all;
    for (size_t i = 0; i < programmes.size() && i < kProgrammesPerChannel; ++i)
        all.append(QJsonArray{double(programmes[i].start), double(programmes[i].stop), programmes[i].title});
    return all;
}

// The playlist's channel number when it is one the player's digit keys can type; else the page
// numbers the channel by its place.
std::optional<qint64> typedNumber(const QString& number) {
    constexpr qsizetype kMostDigits = 4;
    if (number.isEmpty() || number.size() > kMostDigits) return std::nullopt;
    for (const QChar c : number)
        if (c < u'0' || c > u'9') return std::nullopt;
    return number.toLongLong();
}

QJsonObject userChannelJson(const UserChannel& channel, const ChannelListParts& parts, const Endpoints& endpoints,
                            qint64 now) {
    const PlaylistEntry& entry = channel.entry;
    QJsonObject json{{QStringLiteral("id"), channel.id},
                     {QStringLiteral("name"), entry.name},
                     {QStringLiteral("key"), searchKey(entry.name)},
                     {QStringLiteral("initials"), initialsOf(entry.name)},
                     {QStringLiteral("colour"), QString::fromLatin1(kLogoColours[qHash(channel.id) % std::size(kLogoColours)])}};
    // An entry the player would not open has no link at all.
    if (entry.playable) json.insert(QStringLiteral("link"), serviceRoot(endpoints) + channelPath(channel.id, entry));
    if (parts.hasLogo(entry.logo)) json.insert(QStringLiteral("logo"), QStringLiteral("/logo/") + channel.id);
    if (entry.radio) json.insert(QStringLiteral("radio"), true);
    if (const auto number = typedNumber(entry.channelNumber)) json.insert(QStringLiteral("number"), *number);
    // Whether the channel keeps an archive and how many days back; its address stays with the service.
    if (entry.playable && entry.catchup.mode != CatchupMode::None) json.insert(QStringLiteral("catchup"), entry.catchup.days);
    const QJsonArray guide = programmesJson(parts.guide.programmesFor(entry, now, now + kGuideAheadSeconds));
    if (!guide.isEmpty()) json.insert(QStringLiteral("guide"), guide);
    return json;
}

// The built-in channels, alone or beside the user's: each links its stream, with its own badge,
// colour and line about it, and no star, as they are not the user's to keep. Their groups'
// names are written as they are shown, and name their headings' pictures.
QJsonArray builtinGroups(const Endpoints& endpoints) {
    QJsonArray tv;
    QJsonArray radio;
    for (const Channel& channel : channelCatalog())
        (isTv(channel) ? tv : radio)
            .append(QJsonObject{{QStringLiteral("id"), builtinChannelId(channel)},
                                {QStringLiteral("name"), channel.name},
                                {QStringLiteral("key"), searchKey(channel.name)},
                                {QStringLiteral("initials"), channel.badge},
                                {QStringLiteral("colour"), channel.colour},
                                {QStringLiteral("link"), streamAddress(channel, endpoints)},
                                {QStringLiteral("about"), channel.about},
                                {QStringLiteral("radio"), !isTv(channel)},
                                {QStringLiteral("fixed"), true}});
    return {QJsonObject{{QStringLiteral("name"), QStringLiteral("TELEVİZYON")}, {QStringLiteral("icon"), QStringLiteral("tv")},
                        {QStringLiteral("channels"), tv}},
            QJsonObject{{QStringLiteral("name"), QStringLiteral("RADYO")}, {QStringLiteral("icon"), QStringLiteral("radio")},
                        {QStringLiteral("channels"), radio}}};
}

}  // namespace

QString initialsOf(const QString& name) {
    QString initials;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar first = word.at(0);
        if (!first.isLetterOrNumber()) continue;
        initials += first;
        if (initials.size() == 2) break;
    }
    return QLocale(QLocale::Turkish).toUpper(initials.isEmpty() ? name.left(1) : initials);
}

QByteArray channelListJson(const ChannelListParts& parts, const Endpoints& endpoints, qint64 now,
                           qsizetype firstChannels) {
    QJsonArray groups;
    QHash<QString, qsizetype> groupAt;
    QList<QJsonArray> members;
    qsizetype taken = 0;
    // The favourites sent are those on the list only: the page has no row for the others, and
    // ids marked by the thousand would otherwise weigh on every answer.
    QStringList favouritesShown;
    for (const UserChannel& channel : parts.channels.channels()) {
        const bool favourite = parts.favourites.contains(channel.id);
        if (firstChannels >= 0 && taken >= firstChannels && !favourite) continue;
        ++taken;
        if (favourite) favouritesShown += channel.id;
        const QString& group = channel.entry.group;
        if (!groupAt.contains(group)) {
            groupAt.insert(group, members.size());
            members.append(QJsonArray());
        }
        members[groupAt.value(group)].append(userChannelJson(channel, parts, endpoints, now));
    }
    QStringList groupNames(members.size());
    for (auto it = groupAt.cbegin(); it != groupAt.cend(); ++it) groupNames[it.value()] = it.key();
    for (qsizetype i = 0; i < members.size(); ++i)
        groups.append(QJsonObject{
            {QStringLiteral("name"), groupNames[i].isEmpty() ? QStringLiteral("Kanallar") : groupNames[i]},
            {QStringLiteral("channels"), members[i]}});
    if (parts.builtinOffered() && (firstChannels < 0 || taken < firstChannels))
        for (const QJsonValue group : builtinGroups(endpoints)) groups.append(group);

    const QStringList notices = parts.favourites.notices() + parts.channels.notices() + parts.guide.notices();
    // "<" only ever stands inside strings here: escaped, no "</script>" or "<!--" can come out
    // of a name, wherever the document ends up.
    return QJsonDocument(QJsonObject{{QStringLiteral("notices"), QJsonArray::fromStringList(notices)},
                                     {QStringLiteral("favourites"), QJsonArray::fromStringList(parts.favourites.inMarkedOrder(favouritesShown))},
                                     {QStringLiteral("groups"), groups},
                                     {QStringLiteral("whole"), firstChannels < 0 || taken < firstChannels}})
        .toJson(QJsonDocument::Compact)
        .replace("<", "\\u003c");
}

}  // namespace lumeq::service
