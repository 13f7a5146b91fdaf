/*
 * Checks the request-head parser: requestHeadEnd finds where the head ends, and parseRequestHead
 * splits the request line into method, target and version. The parser keeps the target as sent
 * while decoding its path, looks headers up by name in any case, and refuses lines that are not an
 * HTTP request.
 */
#include <gtest/gtest.h>

#include "http_request.h"

namespace lumeq::service {

namespace {

TEST(HttpRequestHead, EndsAtTheFirstEmptyLine) {
    // "GET / HTTP/1.1\r\n" is 16 bytes, "Host: a\r\n" is 9 and the blank line is 2, so 27 is the
    // index just past the blank line, where "rest" begins. With bare LF line endings the same sum
    // is 15 + 8 + 1 = 24.
    EXPECT_EQ(requestHeadEnd("GET / HTTP/1.1\r\nHost: a\r\n\r\nrest"), 27);
    EXPECT_EQ(requestHeadEnd("GET / HTTP/1.1\nHost: a\n\nrest"), 24);
    // No blank line yet means the head is incomplete, and -1 is returned.
    EXPECT_EQ(requestHeadEnd("GET / HTTP/1.1\r\nHost: a\r\n"), -1);
}

TEST(HttpRequestHead, ReadsTheTargetAsSentAndItsPathDecoded) {
    struct Case {
        QByteArray line;
        QByteArray target;
        QString path;
    };
    // The path drops the query and decodes percent escapes and raw UTF-8, while the target keeps
    // the bytes exactly as sent.
    const Case cases[] = {
        {"GET /livetv/list1.php HTTP/1.1", "/livetv/list1.php", QStringLiteral("/livetv/list1.php")},
        {"GET /live/Lumeq%20Haber.m3u8?x=1 HTTP/1.1", "/live/Lumeq%20Haber.m3u8?x=1", QStringLiteral("/live/Lumeq Haber.m3u8")},
        // Addresses handed over undecoded: raw UTF-8 and even raw spaces.
        {"GET /live/\xc3\x87ocuk%20Kanal\xc4\xb1.m3u8 HTTP/1.1", "/live/\xc3\x87ocuk%20Kanal\xc4\xb1.m3u8",
         QStringLiteral("/live/Çocuk Kanalı.m3u8")},
        {"GET /live/Lumeq Haber.m3u8 HTTP/1.1", "/live/Lumeq Haber.m3u8", QStringLiteral("/live/Lumeq Haber.m3u8")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // A Host header and the blank line are appended to each case so that it forms a full head.
        const std::optional<HttpRequest> request = parseRequestHead(c.line + "\r\nHost: 127.0.0.1:8470\r\n\r\n");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, "GET");
        EXPECT_EQ(request->version, "HTTP/1.1");
        EXPECT_EQ(request->target, c.target);
        EXPECT_EQ(request->path, c.path);
    }
}

TEST(HttpRequestHead, FindsHeadersWhateverTheirCase) {
    const std::optional<HttpRequest> request =
        parseRequestHead("GET / HTTP/1.1\r\nHOST:  localhost:8470 \r\nIcy-MetaData: 1\r\nbroken line\r\n\r\n");
    ASSERT_TRUE(request);
    // Values are trimmed of surrounding spaces, a line without a colon is skipped rather than
    // failing the head, and a missing header gives an empty value.
    EXPECT_EQ(request->header("host"), "localhost:8470");
    EXPECT_EQ(request->header("icy-metadata"), "1");
    EXPECT_EQ(request->header("accept"), "");
}

TEST(HttpRequestHead, RefusesWhatIsNotAnHttpRequest) {
    // The four refusals are: no request line shape, a missing version, an unknown protocol, and a
    // target in absolute form.
    for (const QByteArray& head : {QByteArray("hello\r\n\r\n"), QByteArray("GET /\r\n\r\n"),
                                   QByteArray("GET / SPDY/3\r\n\r\n"), QByteArray("GET http://x/ HTTP/1.1\r\n\r\n")}) {
        SCOPED_TRACE(head.toStdString());
        EXPECT_FALSE(parseRequestHead(head));
    }
}

}  // namespace

}  // namespace lumeq::service
