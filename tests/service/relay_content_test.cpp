/*
 * Checks relayedContentType against upstream Content-Type values. Stream, playlist and subtitle
 * types pass through lower-cased, with any parameters and surrounding spaces removed. Anything
 * else becomes a generic binary type, including HTML, scripts, XML, plain text, an empty value and
 * a comma-joined list.
 */
#include <gtest/gtest.h>

#include "relay/relay_content.h"

namespace lumeq::service {

namespace {

TEST(RelayContent, PassesOnTheTypesOfStreamsAndNothingElse) {
    struct Case {
        QByteArray upstream;
        QByteArray sent;
    };
    // The type sent for every upstream type not on the stream list.
    const QByteArray opaque = "application/octet-stream";
    const Case cases[] = {
        {"text/html; charset=utf-8", opaque},
        {"application/xhtml+xml", opaque},
        {"image/svg+xml", opaque},
        {"application/javascript", opaque},
        {"text/javascript", opaque},
        {"application/xml", opaque},
        {"text/xml", opaque},
        {"text/plain", opaque},
        {"multipart/x-mixed-replace; boundary=x", opaque},
        {"application/pdf", opaque},
        {"", opaque},
        {"video/mp2t, text/html", opaque},
        {"application/vnd.apple.mpegurl", "application/vnd.apple.mpegurl"},
        {"application/x-mpegURL; charset=utf-8", "application/x-mpegurl"},
        {"audio/x-mpegurl", "audio/x-mpegurl"},
        {"application/dash+xml", "application/dash+xml"},
        {"video/MP2T", "video/mp2t"},
        {" video/mp4 ", "video/mp4"},
        {"audio/mp4", "audio/mp4"},
        {"video/iso.segment", "video/iso.segment"},
        {"audio/aac", "audio/aac"},
        {"audio/mpeg", "audio/mpeg"},
        {"audio/ogg", "audio/ogg"},
        {"audio/opus", "audio/opus"},
        {"text/vtt; charset=utf-8", "text/vtt"},
    };
    // The upstream value is printed so that a failing row can be identified.
    for (const Case& c : cases) EXPECT_EQ(relayedContentType(c.upstream), c.sent) << c.upstream.toStdString();
}

}  // namespace

}  // namespace lumeq::service
