#pragma once
// The user's channels as one playlist source of the given entries, for tests of what serves them.
#include <vector>

#include "playlists/user_channels.h"

namespace lumeq::service {

inline Playlist playlistOf(std::vector<PlaylistEntry> entries) {
    Playlist playlist;
    playlist.source = QStringLiteral("kanallar.m3u");
    playlist.entries = std::move(entries);
    return playlist;
}

inline UserChannels userChannelsOf(std::vector<PlaylistEntry> entries) {
    UserChannels channels;
    channels.setSource(QStringLiteral("/test/kanallar.m3u"), playlistOf(std::move(entries)));
    return channels;
}

}  // namespace lumeq::service
