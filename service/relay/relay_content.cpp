/*
 * Picks the content type a relayed answer may carry and adds the headers every relay answer
 * carries.
 */
#include "relay/relay_content.h"

#include <algorithm>
#include <iterator>

namespace lumeq::service {

namespace {

// Compared exactly with the upstream media type; a type not listed here is sent as
// application/octet-stream.
const char* const kStreamTypes[] = {
    // HLS
    "application/vnd.apple.mpegurl", "application/x-mpegurl", "audio/mpegurl", "audio/x-mpegurl",
    // DASH
    "application/dash+xml",
    // MPEG-TS, MP4 and fragmented MP4
    "video/mp2t", "video/mp4", "audio/mp4", "application/mp4", "video/iso.segment",
    // audio
    "audio/aac", "audio/aacp", "audio/x-aac", "audio/mpeg", "audio/ogg", "application/ogg", "audio/opus",
    // subtitles
    "text/vtt",
};

}  // namespace

QByteArray relayedContentType(const QByteArray& upstreamType) {
    const QByteArray type = mediaType(upstreamType);
    const bool stream = std::any_of(std::begin(kStreamTypes), std::end(kStreamTypes),
                                    [&type](const char* known) { return type == known; });
    // Example: "text/html" from the stream's server is sent as application/octet-stream.
    return stream ? type : QByteArrayLiteral("application/octet-stream");
}

void guardRelayAnswer(HttpResponse& response) {
    // Appended to the headers already set, not replacing them.
    response.headers += {{"X-Content-Type-Options", "nosniff"}, {"Content-Security-Policy", "sandbox"}};
}

}  // namespace lumeq::service
