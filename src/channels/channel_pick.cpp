#include "channels/channel_pick.h"

namespace lumeq {

std::optional<std::string> pickChannel(Module1& m, const std::optional<std::string>& location) {
    // An unreadable location is neither reported nor retried: the next status-text
    // change reads it again.
    if (!location) return std::nullopt;

    // Only a change of location counts; the same channel picked twice in a row
    // does not start the stream again.
    if (*location == text(m.last_list_url)) return std::nullopt;
    m.last_list_url = *location;

    // The stream address is taken as the location holds it: only "#" itself
    // separates, an escaped "%23" does not. UTF-8 never uses the byte '#' inside a
    // letter, so going byte by byte is safe.
    std::string collected;
    bool hashSeen = false;
    for (const char c : *m.last_list_url) {
        if (hashSeen) collected += c;
        if (c == '#') hashSeen = true;
    }

    if (!hashSeen) return std::nullopt;
    return collected;  // also when empty: a location ending in "#" hands over ""
}

}  // namespace lumeq
