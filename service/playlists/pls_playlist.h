#pragma once
// PLS: an INI-like [playlist] section of FileN=address and TitleN=name.
#include "playlists/playlist.h"
#include "playlists/playlist_text.h"

namespace lumeq::service {

// Gives the builder the entries of the lines, in the order their FileN lines come; a TitleN
// names the entry of the same N wherever it stands; File01 is File1. FileN lines beyond the
// builder's entry limit are not kept.
void parsePls(PlaylistLines& lines, PlaylistBuilder& builder);

}  // namespace lumeq::service
