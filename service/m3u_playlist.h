#pragma once
// M3U as found in the wild: plain lists of addresses, and the #EXTM3U form with an #EXTINF line
// of attributes and a name before each address.
#include "playlist.h"

#include <QStringList>

namespace lumeq::service {

// lines: the playlist's text split by playlistLines.
Playlist parseM3u(const QStringList& lines, const QString& source, const PlaylistLimits& limits);

}  // namespace lumeq::service
