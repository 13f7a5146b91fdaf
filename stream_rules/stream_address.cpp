#include "stream_rules/stream_address.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace lumeq {

namespace {

constexpr std::array<std::string_view, 16> kNetworkSchemes = {
    "http", "https", "rtmp", "rtmps", "rtmpt", "rtmpts", "rtmpe", "rtmpte",
    "rtsp", "rtsps", "mms", "mmsh", "mmst", "rtp", "udp", "srt",
};

bool isNetworkScheme(std::string scheme) {
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kNetworkSchemes.begin(), kNetworkSchemes.end(), scheme) != kNetworkSchemes.end();
}

// The host of "//[user@]host[:port]/...": what lies between the last "@" of the
// authority and the port or the path.
std::string_view hostOf(std::string_view afterScheme) {
    const std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
    std::string_view host = authority.substr(authority.rfind('@') + 1);  // npos + 1 == 0
    // "[::1]:8080" gives "::1". With no "]", find returns npos, so the substring simply runs to
    // the end.
    if (!host.empty() && host.front() == '[') return host.substr(1, host.find(']') - 1);  // IPv6
    return host.substr(0, host.find(':'));
}

}  // namespace

bool isStreamAddress(const std::string& address) {
    if (std::any_of(address.begin(), address.end(),
                    [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return false;
    const auto separator = address.find("://");
    if (separator == std::string::npos) return false;
    if (!isNetworkScheme(address.substr(0, separator))) return false;
    return !hostOf(std::string_view(address).substr(separator + 3)).empty();
}

}  // namespace lumeq
