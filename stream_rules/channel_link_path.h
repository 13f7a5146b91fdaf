#pragma once
// The path of the channel service's link to one of the user's channels. The service writes it
// and the player reads the channel's name back from it by this one rule, so the title line
// shows the name exactly, whatever letters it holds: dots, digits, "live" or "index" at its
// start, "/", "#", "%", quotes, any script.
#include <optional>
#include <string>
#include <string_view>

namespace lumeq {

// "/ch/<id>/<name, percent-encoded>.<extension>", for example "/ch/0123456789abcdef/Haber%20TV.m3u8".
// id: 16 lowercase hex digits. extension: the stream's own ("m3u8", "ts", ...), which keeps the
// engine's hint of what is coming, or empty. The name is all of the segment before its last
// dot, so a name with a dot of its own and no extension after it ends in a bare dot.
std::string channelLinkPath(std::string_view id, std::string_view name, std::string_view extension);

// The name a channel link's path carries; nullopt for any other path or an empty name.
// encodedPath: the path still percent-encoded, as the link has it.
std::optional<std::string> channelLinkName(std::string_view encodedPath);

}  // namespace lumeq
