#pragma once
// PLS: an INI-like [playlist] section of FileN=address and TitleN=name.
#include "playlist.h"

#include <QStringList>

namespace lumeq::service {

// lines: the playlist's text split by playlistLines. Entries come in the order their FileN
// lines do; a TitleN names the entry of the same N wherever it stands; File01 is File1.
Playlist parsePls(const QStringList& lines, const QString& source, const PlaylistLimits& limits);

}  // namespace lumeq::service
