/*
 * Serves the guide grid's programmes: guideAnswer reads "ids", "from" and "to" from the query and
 * checks them, and guideJson clamps the window to the guide's span. It then writes each known
 * channel's programmes as [start, stop, title, archived]. The span runs back as far as the longest
 * archive of any playable channel and forward to the end of the current guide window, and it is
 * sent with every answer.
 */
#include "site/guide_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

#include "guide/xmltv_guide.h"
#include "playlists/channel_archive.h"

namespace lumeq::service {

namespace {

// A screen and its margins at a few pixels a minute is well under a day; more is no page's ask.
constexpr qint64 kLongestWindowSeconds = 24 * 60 * 60;
// Rows in sight on a tall screen, with their margins, many times over.
constexpr qsizetype kMostIds = 300;

HttpResponse badRequest(const QByteArray& why) {
    return httpResponse(400, "text/plain; charset=utf-8", why + '\n');
}

}  // namespace

// Only playable entries with an archive count; archives of 3 and 7 days give 7, and none gives 0.
int longestArchiveDays(const UserChannels& channels) {
    int days = 0;
    for (const UserChannel& channel : channels.channels())
        if (channel.entry.playable && channel.entry.catchup.mode != CatchupMode::None)
            days = std::max(days, channel.entry.catchup.days);
    return days;
}

GuideSpan guideSpan(const UserChannels& channels, qint64 now) {
    return {oldestGuideDay(now, longestArchiveDays(channels)), guideWindowAround(now).to};
}

QByteArray guideJson(const UserChannels& channels, const GuideBook& guide, const QStringList& ids, qint64 from, qint64 to,
                     qint64 now) {
    const GuideSpan span = guideSpan(channels, now);
    // A window reaching outside the span is cut to it; if nothing is left (from >= to), every
    // channel is skipped, but the span is still sent.
    from = std::max(from, span.oldest);
    to = std::min(to, span.latest);
    QJsonObject programmes;
    for (const QString& id : ids) {
        const PlaylistEntry* entry = channels.find(id);
        // Unknown ids and repeated ids add nothing, so each id appears at most once in the answer.
        if (!entry || from >= to || programmes.contains(id)) continue;
        QJsonArray shown;
        for (const Programme& programme : guide.programmesFor(*entry, from, to))
            shown.append(QJsonArray{double(programme.start), double(programme.stop), programme.title,
                                    !archiveAddress(*entry, {programme.start, programme.stop}, now).isEmpty()});
        programmes.insert(id, shown);
    }
    // As the list's JSON: "<" only inside strings, and escaped there.
    return QJsonDocument(QJsonObject{{QStringLiteral("now"), double(now)},
                                     {QStringLiteral("oldest"), double(span.oldest)},
                                     {QStringLiteral("latest"), double(span.latest)},
                                     {QStringLiteral("programmes"), programmes}})
        .toJson(QJsonDocument::Compact)
        .replace("<", "\\u003c");
}

HttpResponse guideAnswer(const HttpRequest& request, const UserChannels& channels, const GuideBook& guide, qint64 now) {
    const QUrlQuery query(QUrl(QString::fromUtf8(request.target)).query());
    const QStringList ids = query.queryItemValue(QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // More than 300 ids is refused before any parsing of the window.
    if (ids.size() > kMostIds) return badRequest("At most " + QByteArray::number(kMostIds) + " ids");
    qint64 from = now;
    qint64 to = now;
    // With no ids, from and to stay at now, and the answer carries only now and the span, with no
    // programmes.
    if (!ids.isEmpty()) {
        bool fromRead = false;
        bool toRead = false;
        from = query.queryItemValue(QStringLiteral("from")).toLongLong(&fromRead);
        to = query.queryItemValue(QStringLiteral("to")).toLongLong(&toRead);
        // A missing or non-numeric bound fails toLongLong and is refused here, as is a window
        // longer than a day.
        if (!fromRead || !toRead || !isSpanWithin(from, to, kLongestWindowSeconds))
            return badRequest("from=<utc>&to=<utc>, at most a day apart");
    }
    HttpResponse answer = httpResponse(200, "application/json", guideJson(channels, guide, ids, from, to, now));
    answer.headers = {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}};
    return answer;
}

}  // namespace lumeq::service
