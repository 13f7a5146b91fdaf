#pragma once
// The name the player shows for what is open: the stream's own title where it
// carries one, else a name taken from its address.
#include <cstddef>
#include <map>
#include <string>

namespace lumeq {

// A stream's tags and its address come from anywhere. A name is cut after this
// many letters (never inside one): more than any channel or song needs, and
// the title line and the sound picture lay out each name they show, which for
// a megabyte-long one holds up the window for a second.
constexpr std::size_t kMaxNameLetters = 128;

// tags: the stream's metadata as the engine reports it (keys in any case).
// The first non-empty of: the title tag (unless it is "No Name", the name
// ffmpeg gives an untitled RTSP session), the ICY title (the song of a radio
// stream), the ICY name (the station); otherwise addressName(address). Cut
// to kMaxNameLetters, as is stationName's.
std::string mediaName(const std::map<std::string, std::string>& tags, const std::string& address);

// What a station calls itself: the ICY name; otherwise mediaName(tags, address).
std::string stationName(const std::map<std::string, std::string>& tags, const std::string& address);

// The name an address gives: the channel's name in a channel link of the
// service (channel_link_path.h); otherwise its last path segment that is not a generic
// playlist or index name, without its extension and with percent-escapes
// decoded, so ".../kanal1/index.m3u8" gives "kanal1" and ".../Haber%20TV.ts"
// gives "Haber TV". Generic names are index, playlist, master, manifest,
// chunklist, media, stream and live, alone or followed by "_", "-" or a digit
// and anything after (index_720, chunklist_w1234, stream1). An address whose
// segments are all generic gives its last one; an address without a path gives
// its host. The extension is a last ".xyz" of one to five letters or digits.
// Not cut: mediaName cuts what it gives.
std::string addressName(const std::string& address);

}  // namespace lumeq
