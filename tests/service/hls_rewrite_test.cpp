/*
 * Checks rewriteHlsPlaylist, which routes each fetchable address of an HLS playlist, in URI lines
 * and in URI attributes of tags, through a caller-given relay function, and resolves relative ones
 * against the playlist's own address. It also checks isHlsPlaylist, which knows a playlist by its
 * content type or by #EXTM3U at the head of its text.
 */
#include <gtest/gtest.h>

#include "relay/hls_rewrite.h"

namespace lumeq::service {

namespace {

QString relayed(const QUrl& address) {
    return QStringLiteral("/r?") + address.toString();
}

TEST(HlsRewrite, SendsEveryAddressOfThePlaylistThroughTheRelay) {
    struct Case {
        const char* what;
        QByteArray playlist;
        QByteArray rewritten;
    };
    const Case cases[] = {
        {"a relative variant", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nlow/index.m3u8\n",
         "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\n/r?http://tv.example/live/low/index.m3u8\n"},
        {"absolute, root-relative and ../ segments",
         "#EXTINF:2,\nhttps://cdn.example/a.ts\n#EXTINF:2,\n/b.ts\n#EXTINF:2,\n../c.ts",
         "#EXTINF:2,\n/r?https://cdn.example/a.ts\n#EXTINF:2,\n/r?http://tv.example/b.ts\n#EXTINF:2,\n/r?http://tv.example/c.ts"},
        {"key and map attributes, the rest of the tag kept",
         "#EXT-X-KEY:METHOD=AES-128,URI=\"k.bin\",IV=0x1\n#EXT-X-MAP:URI=\"init.mp4\",BYTERANGE=\"1@0\"\n",
         "#EXT-X-KEY:METHOD=AES-128,URI=\"/r?http://tv.example/live/k.bin\",IV=0x1\n"
         "#EXT-X-MAP:URI=\"/r?http://tv.example/live/init.mp4\",BYTERANGE=\"1@0\"\n"},
        {"an alternative rendition", "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",URI=\"audio/tr.m3u8\"\r\n",
         "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",URI=\"/r?http://tv.example/live/audio/tr.m3u8\"\r\n"},
        {"addresses the relay cannot fetch stay", "#EXT-X-KEY:METHOD=SAMPLE-AES,URI=\"skd://key\"\ndata:text/plain,x\n",
         "#EXT-X-KEY:METHOD=SAMPLE-AES,URI=\"skd://key\"\ndata:text/plain,x\n"},
        {"blank lines and comments", "#EXTM3U\n\n# a comment\n", "#EXTM3U\n\n# a comment\n"},
    };
    const QUrl base(QStringLiteral("http://tv.example/live/index.m3u8"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rewriteHlsPlaylist(c.playlist, base, relayed), c.rewritten);
    }
}

TEST(HlsRewrite, KnowsAPlaylistByItsTypeOrItsFirstLine) {
    EXPECT_TRUE(isHlsPlaylist("application/vnd.apple.mpegurl", ""));
    // A mixed-case type is still accepted.
    EXPECT_TRUE(isHlsPlaylist("audio/x-mpegURL", ""));
    // An unhelpful type is outweighed by the text, even when a newline comes before #EXTM3U.
    EXPECT_TRUE(isHlsPlaylist("application/octet-stream", "\n#EXTM3U\n#EXT-X-VERSION:3"));
    EXPECT_FALSE(isHlsPlaylist("video/mp2t", "G@\x11"));
}

}  // namespace

}  // namespace lumeq::service
