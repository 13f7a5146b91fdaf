// The channel pick on arbitrary list-pane locations, one per line of the input, reported
// one after the other: a new location is remembered and hands over exactly what follows
// its first "#"; the same location again hands over nothing; and whatever is handed over
// then meets the engine's address check without harm.
#include <algorithm>

#include "channels/channel_pick.h"
#include "lines.h"
#include "require.h"
#include "stream_rules/stream_address.h"

using lumeq::fuzz::require;

namespace {

void pickOnce(lumeq::Module1& m, const std::string& location) {
    const std::string before = lumeq::text(m.last_list_url);
    const std::optional<std::string> handed = lumeq::pickChannel(m, location);
    if (location == before) {
        require(!handed, "an unchanged location handed something over");
        require(lumeq::text(m.last_list_url) == before, "an unchanged location changed what is remembered");
        return;
    }
    require(m.last_list_url == location, "a new location was not remembered as it is");
    const std::size_t hash = location.find('#');
    if (hash == std::string::npos) {
        require(!handed, "a location without \"#\" handed something over");
    } else {
        require(handed.has_value(), "a location with \"#\" handed nothing over");
        require(*handed == location.substr(hash + 1), "the hand-over is not everything after the first \"#\"");
    }
    require(!lumeq::pickChannel(m, location), "the same location was acted on twice");

    if (handed && lumeq::isStreamAddress(*handed)) {
        require(std::none_of(handed->begin(), handed->end(),
                             [](unsigned char c) { return c < 0x20 || c == 0x7f; }),
                "an address with a control character would be opened");
        require(handed->find("://") != std::string::npos, "an address without a scheme would be opened");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumeq::Module1 m;
    for (const std::string& location : lumeq::fuzz::linesOf(data, size)) pickOnce(m, location);
    return 0;
}
