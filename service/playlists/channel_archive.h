#pragma once
// A programme of a channel's archive as its channel link asks for it:
// "/ch/<id>/<name>.<ext>?utc=<start>&end=<end>", the same path as the live link, so that the
// player's title names the channel, and the times in seconds since the epoch.
#include <QByteArray>
#include <QString>

#include <optional>

#include "playlists/playlist_entry.h"

namespace lumeq::service {

struct ArchiveAsk {
    qint64 start = 0;
    qint64 end = 0;
};

// The programme a request's target ("/ch/…?utc=…&end=…", "/relay/<id>?utc=…&end=…") asks for;
// nothing when its query names none.
std::optional<ArchiveAsk> archiveAskOf(const QByteArray& target);

// Whether [from, to) is a span of time at all and at most `longest` seconds long; the times come
// from a request's query, so any pair of 64-bit numbers must give an answer without overflowing.
bool isSpanWithin(qint64 from, qint64 to, qint64 longest);

// "?utc=<start>&end=<end>", for after a channel link.
QString archiveQuery(const ArchiveAsk& ask);

// Whether the entry offers its archive for a programme that began at `start`: it has one, and
// the programme has begun and is inside the archive's days (see inArchiveWindow).
bool offersArchive(const PlaylistEntry& entry, qint64 start, qint64 now);

// The archive address of the entry's programme; empty when the entry does not offer it, the
// programme is no programme (ending before it begins, or lasting more than a day), or the
// entry's mode makes no address of it.
QString archiveAddress(const PlaylistEntry& entry, const ArchiveAsk& ask, qint64 now);

}  // namespace lumeq::service
