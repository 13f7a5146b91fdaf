#pragma once
// M3U as found in the wild: plain lists of addresses, and the #EXTM3U form with an #EXTINF line
// of attributes and a name before each address.
#include "playlists/playlist.h"
#include "playlists/playlist_text.h"

namespace lumeq::service {

// Gives the builder the entries and guides of the lines, up to the first the builder refuses.
void parseM3u(PlaylistLines& lines, PlaylistBuilder& builder);

}  // namespace lumeq::service
