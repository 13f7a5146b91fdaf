#pragma once
// One playlist source, from its bytes to its entries.
#include "playlists/playlist.h"

#include <QByteArray>
#include <QString>

namespace lumeq::service {

// A source's bytes as read or fetched (source: its path or address). Bytes beyond
// limits.bytes are not read, and the line the cut goes through is dropped, so that no half
// address becomes an entry; lines beyond limits.lines are not read either. Parsed as PLS when
// the text begins with [playlist] or, lacking an #EXTM3U, the name ends in .pls; as M3U
// otherwise. The bytes are let go once decoded: moved in, they are not held beside the text.
Playlist readPlaylist(QByteArray bytes, const QString& source, const PlaylistLimits& limits = {});

// A playlist file: what readPlaylist gives for its first limits.bytes + 1 bytes, or an empty
// playlist with a problem when it cannot be read or is no regular file (see openRegularFile).
// source: what the file is a copy of, when it is one (a fetched address); the path itself
// otherwise.
Playlist readPlaylistFile(const QString& path, const PlaylistLimits& limits = {}, const QString& source = {});

}  // namespace lumeq::service
