/*
 * Turns the saved copies of a provider's category and stream lists into a playlist. readAccount
 * names the playlist by the account's label. It passes readSourceCopy a reader that loads both
 * copies and gives them to readXtreamLists. readXtreamLists ranks the categories in list order,
 * builds one entry per stream, sorts the entries and feeds them to a PlaylistBuilder until it
 * refuses one. readAccount then adds either the guide address or the status's problem, and stamps
 * the server's time zone on catch-up entries.
 */
#include "playlists/xtream_lists.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include "base/amount_text.h"
#include "base/regular_file.h"
#include "playlists/source_to_read.h"

namespace lumeq::service {

namespace {

// Providers write numbers and ids as numbers or as strings.
QString text(const QJsonValue& value) {
    // A number becomes an integer string by truncation (1234.0 gives "1234"); a string is trimmed;
    // null, objects and arrays give an empty string.
    if (value.isDouble()) return QString::number(qint64(value.toDouble()));
    return value.toString().trimmed();
}

// A copy's bytes, or the problem reading it.
QString readCopy(const QString& path, QByteArray* bytes) {
    // Reads one byte past the limit so an oversize copy is told apart; returns an empty string on
    // success, and bytes may hold a partial read when a problem is returned.
    QFile file;
    const FileOpening opening = openRegularFile(path, file);
    if (opening != FileOpening::Opened) return fileOpeningProblem(opening);
    *bytes = file.read(kMaxXtreamListBytes + 1);
    if (file.error() != QFileDevice::NoError) return fileOpeningProblem(FileOpening::Failed);
    if (bytes->size() > kMaxXtreamListBytes) return QStringLiteral("liste %1 sınırını aşıyor").arg(sizeText(kMaxXtreamListBytes));
    return {};
}

// The sort key of a stream (its category's rank, then its number) travels with its finished entry.
struct Stream {
    qsizetype categoryRank;
    qint64 number;
    PlaylistEntry entry;
};

}  // namespace

Playlist readXtreamLists(const XtreamAccount& account, const QByteArray& categories, const QByteArray& streams,
                         const PlaylistLimits& limits) {
    QStringList problems;
    // Maps each category id to its rank in the provider's order and its name; for a duplicated id,
    // the first occurrence keeps its rank and name.
    QHash<QString, std::pair<qsizetype, QString>> categoryOf;
    const QJsonDocument categoryList = QJsonDocument::fromJson(categories);
    // A list that is not an array yields no categories, but the streams are still read; their
    // entries then have no group.
    if (!categoryList.isArray()) problems += QStringLiteral("kategori listesi anlaşılmadı");
    for (const QJsonValue category : categoryList.array()) {
        const QString id = text(category[QLatin1String("category_id")]);
        if (!categoryOf.contains(id)) categoryOf.insert(id, {categoryOf.size(), category[QLatin1String("category_name")].toString()});
    }

    std::vector<Stream> found;
    {
        // Let go of the document before the entries are built: a big list is large as JSON.
        const QJsonDocument streamList = QJsonDocument::fromJson(streams);
        if (!streamList.isArray()) problems += QStringLiteral("kanal listesi anlaşılmadı");
        const QJsonArray all = streamList.array();
        found.reserve(size_t(all.size()));
        for (const QJsonValue stream : all) {
            const QString id = text(stream[QLatin1String("stream_id")]);
            // A stream without an id has no address to play, so it is skipped.
            if (id.isEmpty()) continue;
            // An unknown or missing category ranks after every known one and has no group name:
            // with three categories ranked 0 to 2, such a stream gets rank 3.
            const auto category = categoryOf.value(text(stream[QLatin1String("category_id")]), {categoryOf.size(), {}});
            // A missing or non-numeric num becomes 0, which sorts first within its group.
            Stream made{category.first, text(stream[QLatin1String("num")]).toLongLong(), {}};
            PlaylistEntry& entry = made.entry;
            entry.name = stream[QLatin1String("name")].toString();
            entry.address = xtreamStreamAddress(account, id);
            entry.group = category.second;
            entry.tvgId = stream[QLatin1String("epg_channel_id")].toString();
            entry.logo = stream[QLatin1String("stream_icon")].toString();
            entry.channelNumber = text(stream[QLatin1String("num")]);
            // tv_archive counts whether it is written as 1 or "1"; a non-numeric duration gives 0
            // days.
            if (text(stream[QLatin1String("tv_archive")]) == QLatin1String("1")) {
                entry.catchup.mode = CatchupMode::Xc;
                entry.catchup.days = text(stream[QLatin1String("tv_archive_duration")]).toInt();
            }
            found.push_back(std::move(made));
        }
    }
    // The provider's groups in its order, each group's channels by their number.
    std::stable_sort(found.begin(), found.end(), [](const Stream& a, const Stream& b) {
        return std::tie(a.categoryRank, a.number) < std::tie(b.categoryRank, b.number);
    });
    PlaylistBuilder builder(QString(), limits);  // named by the caller
    // Stops at the first entry the builder refuses; the remaining streams are dropped.
    for (Stream& stream : found)
        if (!builder.add(std::move(stream.entry))) break;
    Playlist playlist = builder.finish();
    // The problems found while parsing come before the builder's own.
    playlist.problems = problems + playlist.problems;
    return playlist;
}

Playlist readAccount(const AccountToRead& read, const PlaylistLimits& limits) {
    // Computed before the account is checked, so a playlist that only reports a problem is named
    // too.
    const QString label = xtreamAccountLabel(read.account ? &*read.account : nullptr, read.source);
    Playlist playlist;
    if (!read.account) {
        playlist.problems += read.accountProblem;
    } else {
        const XtreamAccount& account = *read.account;
        // As a fetched playlist is: the last good copy, or the fetch's problem while none exists.
        playlist = readSourceCopy(SourceToRead{xtreamApiAddress(account), read.streamsFile, read.fetchProblem},
                                  [&](const QString& streamsFile) {
                                      QByteArray categories, streams;
                                      // Groups are a nicety: channels come without them.
                                      readCopy(read.categoriesFile, &categories);
                                      // A streams copy that cannot be read gives a playlist
                                      // holding only that problem.
                                      if (const QString problem = readCopy(streamsFile, &streams); !problem.isEmpty()) {
                                          Playlist unread;
                                          unread.problems += problem;
                                          return unread;
                                      }
                                      return readXtreamLists(account, categories, streams, limits);
                                  });
        // The guide is offered only while the status reports no problem; otherwise that problem is
        // put first.
        if (read.status.problem.isEmpty()) playlist.guideAddresses += xtreamGuideAddress(account);
        else playlist.problems.prepend(read.status.problem);
        // The archive's times are told in the provider's clock, known from its status answer.
        for (PlaylistEntry& entry : playlist.entries)
            if (entry.catchup.mode == CatchupMode::Xc) entry.catchup.timeZone = read.status.timeZone.toUtf8();
    }
    // Set last, so the label replaces whatever name readSourceCopy gave.
    playlist.source = label;
    return playlist;
}

}  // namespace lumeq::service
