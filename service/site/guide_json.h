#pragma once
// The guide page's data (/livetv/guide.json): the span of time it covers, and the programmes of
// the channels in sight over a window of it. The channels themselves, their order, groups and
// favourites come with the list's JSON, which the guide page shares with the list page; here
// only the programmes travel, for the rows the page asks for, so that ten thousand channels never
// come with all of theirs.
#include <QByteArray>
#include <QStringList>

#include "guide/guide_book.h"
#include "net/http_server.h"
#include "playlists/user_channels.h"

namespace lumeq::service {

// The most days any channel's archive keeps; 0 when none keeps one.
int longestArchiveDays(const UserChannels& channels);

struct GuideSpan {
    qint64 oldest;  // 00:00 of the oldest day an archive keeps (today's when none keeps one)
    qint64 latest;  // 48 hours after now, as far as the guide is read
};

GuideSpan guideSpan(const UserChannels& channels, qint64 now);

// The programmes of the channels with these ids that overlap [from, to), clipped to the span,
// each as [start, end, title, held]: held when the channel's link with its times would play it
// from the archive now, so that the page offers that and nothing it would refuse.
QByteArray guideJson(const UserChannels& channels, const GuideBook& guide, const QStringList& ids, qint64 from, qint64 to,
                     qint64 now);

// GET /livetv/guide.json?from=<utc>&to=<utc>&ids=<id>,<id>,…: 400 for a window that is not
// one, too long, or too many ids.
HttpResponse guideAnswer(const HttpRequest& request, const UserChannels& channels, const GuideBook& guide, qint64 now);

}  // namespace lumeq::service
