/*
 * Reads a playlist's bytes, or a file's, into a Playlist. Over-long bytes are cut back to the last
 * whole line, then decoded and split into lines. The lines are parsed as PLS or M3U, judged by the
 * first line or else the source's extension. A cut or an unreadable file is reported as a problem
 * on the playlist, not as an error.
 */
#include "playlist_reader.h"

#include "m3u_playlist.h"
#include "playlist_text.h"
#include "pls_playlist.h"
#include "source_notice.h"

#include <QFile>

#include <algorithm>

namespace lumeq::service {

namespace {

QString firstLine(const QStringList& lines) {
    const auto line = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return !l.isEmpty(); });
    return line == lines.end() ? QString() : *line;
}

bool isPls(const QStringList& lines, const QString& source) {
    const QString first = firstLine(lines);
    if (first.compare(u"[playlist]", Qt::CaseInsensitive) == 0) return true;
    return !first.startsWith(u"#EXTM3U", Qt::CaseInsensitive) &&
           sourcePath(source).endsWith(u".pls", Qt::CaseInsensitive);
}

}  // namespace

Playlist readPlaylist(const QByteArray& bytes, const QString& source, const PlaylistLimits& limits) {
    const bool cut = bytes.size() > limits.bytes;
    QByteArrayView read(bytes);
    if (cut) {
        read = read.first(limits.bytes);
        // Drops the partial last line so the parser sees only whole lines. With no line break at
        // all, lastIndexOf gives -1, so nothing is read.
        const qsizetype lastBreak = std::max(read.lastIndexOf('\n'), read.lastIndexOf('\r'));
        read = read.first(lastBreak + 1);
    }
    const QStringList lines = playlistLines(playlistText(read));
    const QString label = sourceLabel(source);
    Playlist playlist = isPls(lines, source) ? parsePls(lines, label, limits) : parseM3u(lines, label, limits);
    if (cut)
        playlist.problems.prepend(
            QStringLiteral("liste %1 sınırını aşıyor; yalnızca başı okundu").arg(sizeText(limits.bytes)));
    return playlist;
}

Playlist readPlaylistFile(const QString& path, const PlaylistLimits& limits, const QString& source) {
    const QString named = source.isEmpty() ? path : source;
    QFile file(path);
    QByteArray bytes;
    // Reading one byte past the limit lets readPlaylist tell a file that overflows the limit from
    // one that fits it exactly.
    if (file.open(QIODevice::ReadOnly)) bytes = file.read(limits.bytes + 1);
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        Playlist unreadable;
        unreadable.source = sourceLabel(named);
        unreadable.problems += QStringLiteral("dosya okunamadı");
        return unreadable;
    }
    return readPlaylist(bytes, named, limits);
}

}  // namespace lumeq::service
