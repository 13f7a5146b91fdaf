#pragma once
// What reading one playlist source gives: its entries in the playlist's order and what was
// wrong with it, for the notice row of the list page.
#include "playlists/playlist_entry.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lumeq::service {

// How much of one source is read: a list larger than this is somebody's mistake or worse, and
// the service keeps every list in memory. Lines are counted too, whatever is on them, so that a
// source of nothing but line breaks ends as early as one of entries.
struct PlaylistLimits {
    qint64 bytes = 32 * 1024 * 1024;
    qsizetype lines = 1'000'000;
    int entries = 50'000;
};

struct Playlist {
    QString source;                    // as the notice names it (see sourceLabel)
    std::vector<PlaylistEntry> entries;  // the playlist's order, duplicates kept
    QStringList guideAddresses;        // the guides the playlist's header names (x-tvg-url, url-tvg)
    QStringList problems;              // one short Turkish phrase each; empty when all was read
    QString serverTimeZone;            // the zone of the provider's clock (an account's); empty when unknown
};

// What both parsers do with what they find: entries completed and kept up to the limit, lines
// that could not be an entry counted, and the problems said once at the end.
class PlaylistBuilder {
public:
    PlaylistBuilder(const QString& source, const PlaylistLimits& limits);

    // Keeps a parsed entry; an empty or overlong address makes it a skipped line. False once
    // the playlist is full: the parser stops there.
    bool add(PlaylistEntry entry);
    void skipLine();
    void addGuideAddresses(const QString& commaSeparated);
    int maxEntries() const { return maxEntries_; }
    Playlist finish();

private:
    Playlist playlist_;
    int maxEntries_;
    int skippedLines_ = 0;
    bool full_ = false;
};

}  // namespace lumeq::service
