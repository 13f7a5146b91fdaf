#pragma once
// How the list page names one of the user's channels: an id that stays the same across
// restarts and refreshes of its playlist (favourites are kept by it), and the service address
// the channel's link goes to, from which the player reads the channel's name back.
#include <QString>

#include "playlists/playlist_entry.h"

namespace lumeq::service {

// 16 hex digits from the entry's name and address: the same channel in a refreshed or
// reordered playlist keeps its id; exact duplicates share one.
QString channelId(const PlaylistEntry& entry);

// The link's path for the entry whose id is `id`: "/ch/<id>/<name><extension of the stream's own
// path>", for example "/ch/0123456789abcdef/Haber%20TV.m3u8" (stream_rules/channel_link_path.h).
// The player shows the name as the title when the stream carries none; the extension keeps the
// engine's hint of what is coming.
QString channelPath(const QString& id, const PlaylistEntry& entry);

}  // namespace lumeq::service
