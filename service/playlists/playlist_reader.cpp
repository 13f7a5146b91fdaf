/*
 * Turns a playlist source's bytes into a Playlist: the bytes are capped and cut back to a line
 * end, decoded, walked line by line and handed to the PLS or M3U parser, which fills a
 * PlaylistBuilder. The cap problems are put before the builder's own, so the byte cap's comes
 * first. readPlaylistFile reads one byte past the cap, so that readPlaylist can tell an oversized
 * file, and gives a problem-only playlist when the file cannot be opened or read.
 */
#include "playlists/playlist_reader.h"

#include "base/amount_text.h"
#include "base/regular_file.h"
#include "playlists/m3u_playlist.h"
#include "playlists/playlist_text.h"
#include "playlists/pls_playlist.h"
#include "playlists/source_notice.h"

#include <QFile>

#include <algorithm>

namespace lumeq::service {

namespace {

// Only the first non-empty line counts, read through its own PlaylistLines so the parser's walk
// still starts at the top. A [playlist] line decides for PLS; an #EXTM3U line rules PLS out; with
// neither, a .pls ending of the path decides.
bool isPls(QStringView text, const QString& source, const PlaylistLimits& limits) {
    PlaylistLines lines(text, limits.lines);
    std::optional<QStringView> first;
    while ((first = lines.next()) && first->isEmpty()) {}
    if (first && first->compare(u"[playlist]", Qt::CaseInsensitive) == 0) return true;
    return !(first && first->startsWith(u"#EXTM3U", Qt::CaseInsensitive)) &&
           sourcePath(source).endsWith(u".pls", Qt::CaseInsensitive);
}

}  // namespace

Playlist readPlaylist(QByteArray bytes, const QString& source, const PlaylistLimits& limits) {
    const bool cut = bytes.size() > limits.bytes;
    if (cut) {
        bytes.truncate(limits.bytes);
        // With a cap of 10 and the bytes "a\nbbbbbbbbbbbb", the cut leaves "a\nbbbbbbbb", whose
        // last '\n' is at 1, so "a\n" stays; with no line end at all both searches give -1 and
        // nothing stays.
        bytes.truncate(std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1);
    }
    const QString text = playlistText(bytes);
    bytes = {};  // the text is all that is needed from here: a source of 32 MB need not be held twice
    PlaylistBuilder builder(sourceLabel(source), limits);
    PlaylistLines lines(text, limits.lines);
    if (isPls(text, source, limits)) parsePls(lines, builder);
    else parseM3u(lines, builder);
    Playlist playlist = builder.finish();
    // Prepended before the byte cap's problem, which is prepended after it and so ends up first.
    if (lines.cut())
        playlist.problems.prepend(
            QStringLiteral("liste %1 satır sınırını aşıyor; yalnızca başı okundu").arg(countText(limits.lines)));
    if (cut)
        playlist.problems.prepend(
            QStringLiteral("liste %1 sınırını aşıyor; yalnızca başı okundu").arg(sizeText(limits.bytes)));
    return playlist;
}

Playlist readPlaylistFile(const QString& path, const PlaylistLimits& limits, const QString& source) {
    const QString named = source.isEmpty() ? path : source;
    QFile file;
    FileOpening opening = openRegularFile(path, file);
    QByteArray bytes;
    if (opening == FileOpening::Opened) {
        // No more than the file holds: a buffer of the whole cap for each small file is work too.
        bytes = file.read(std::min(file.size(), limits.bytes) + 1);
        if (file.error() != QFileDevice::NoError) opening = FileOpening::Failed;
    }
    if (opening != FileOpening::Opened) {
        Playlist unreadable;
        unreadable.source = sourceLabel(named);
        unreadable.problems += fileOpeningProblem(opening);
        return unreadable;
    }
    return readPlaylist(std::move(bytes), named, limits);
}

}  // namespace lumeq::service
