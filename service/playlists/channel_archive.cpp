#include "playlists/channel_archive.h"

#include <QUrlQuery>

namespace lumeq::service {

namespace {

// No programme lasts longer; a longer span is a made-up request.
constexpr qint64 kLongestProgrammeSeconds = 24 * 60 * 60;

}  // namespace

std::optional<ArchiveAsk> archiveAskOf(const QByteArray& target) {
    const qsizetype query = target.indexOf('?');
    if (query < 0) return std::nullopt;
    const QUrlQuery items(QString::fromLatin1(target.mid(query + 1)));
    if (!items.hasQueryItem(QStringLiteral("utc")) || !items.hasQueryItem(QStringLiteral("end"))) return std::nullopt;
    bool startRead = false;
    bool endRead = false;
    const ArchiveAsk ask{items.queryItemValue(QStringLiteral("utc")).toLongLong(&startRead),
                         items.queryItemValue(QStringLiteral("end")).toLongLong(&endRead)};
    // Asked but unreadable still asks for the archive: it is answered as a programme there is not.
    return startRead && endRead ? ask : ArchiveAsk{};
}

QString archiveQuery(const ArchiveAsk& ask) {
    return QStringLiteral("?utc=%1&end=%2").arg(ask.start).arg(ask.end);
}

bool isSpanWithin(qint64 from, qint64 to, qint64 longest) {
    // to > from, so the difference of the two as unsigned numbers is exact.
    return to > from && static_cast<quint64>(to) - static_cast<quint64>(from) <= static_cast<quint64>(longest);
}

bool offersArchive(const PlaylistEntry& entry, qint64 start, qint64 now) {
    return entry.playable && entry.catchup.mode != CatchupMode::None && inArchiveWindow(entry.catchup.days, start, now);
}

QString archiveAddress(const PlaylistEntry& entry, const ArchiveAsk& ask, qint64 now) {
    if (!isSpanWithin(ask.start, ask.end, kLongestProgrammeSeconds) || !offersArchive(entry, ask.start, now))
        return {};
    CatchupRequest request;
    request.mode = entry.catchup.mode;
    request.address = entry.address;
    request.source = entry.catchup.source;
    request.start = ask.start;
    request.end = ask.end;
    request.now = now;
    request.correctionHours = entry.catchup.correctionHours;
    request.timeZone = entry.catchup.timeZone;
    return catchupAddress(request);
}

}  // namespace lumeq::service
