#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "icy.h"
#include "site.h"
#include "ts_broadcast.h"

namespace lumeq::service {

namespace {

HttpRequest get(const QByteArray& target, const QByteArray& host = "127.0.0.1:8470", const QByteArray& extra = {}) {
    QByteArray head = "GET " + target + " HTTP/1.1\r\n";
    if (!host.isNull()) head += "Host: " + host + "\r\n";
    return *parseRequestHead(head + extra + "\r\n");
}

const Channel& firstOf(ChannelKind kind) {
    return *channelsOfKind(kind).at(0);
}

class SiteTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(live_.isValid()); }

    void writeLive(const QString& name, const QByteArray& content) {
        QFile file(live_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir live_;
    TsBroadcast broadcast_{QStringLiteral("Lumeq Belgesel")};
    UserChannels userChannels_;
    Site site_{{8470, 8471, 8472}, live_.path(), [this](const Channel&) { return &broadcast_; }, userChannels_};
};

TEST_F(SiteTest, ListLinksFollowTheHostTheClientUsed) {
    struct Case {
        QByteArray host;
        QString list;
        QString radio;
    };
    const Case cases[] = {
        {"localhost:9000", QStringLiteral("http://localhost:9000/livetv/list1.php#http://localhost:9000/live/"),
         QStringLiteral("#http://localhost:8472/")},
        {"[::1]:8470", QStringLiteral("http://[::1]:8470/livetv/list1.php#http://[::1]:8470/live/"),
         QStringLiteral("#http://[::1]:8472/")},
        // No port: the one the service listens on. Missing or odd: its own address.
        {"localhost", QStringLiteral("http://localhost:8470/livetv/list1.php#"), QStringLiteral("#http://localhost:8472/")},
        {QByteArray(), QStringLiteral("http://127.0.0.1:8470/livetv/list1.php#"), QStringLiteral("#http://127.0.0.1:8472/")},
        {"x\"><script>", QStringLiteral("http://127.0.0.1:8470/livetv/list1.php#"), QStringLiteral("#http://127.0.0.1:8472/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        const HttpResponse response = site_.answerService(get("/livetv/list1.php", c.host));
        ASSERT_EQ(response.status, 200);
        const QString page = QString::fromUtf8(response.body);
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        int links = 0;
        for (const QRegularExpressionMatch& match : href.globalMatch(page)) {
            ++links;
            EXPECT_TRUE(match.captured(1).startsWith(c.list.left(c.list.indexOf(QLatin1Char('#')) + 1)));
        }
        EXPECT_EQ(links, int(channelCatalog().size()));
        EXPECT_TRUE(page.contains(c.list));
        EXPECT_TRUE(page.contains(c.radio));
        EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    }
}

TEST_F(SiteTest, PlaylistGoesAsWrittenOrWithTheTitleBlockWhenIcyIsAsked) {
    const Channel& hls = firstOf(ChannelKind::HlsTv);
    const QByteArray playlist = "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:4\n#EXTINF:2.0,\n" + hls.slug.toLatin1() + "-4.ts\n";
    writeLive(hls.slug + QStringLiteral(".m3u8"), playlist);
    const QByteArray target = "/live/" + QUrl::toPercentEncoding(hls.name) + ".m3u8";

    const HttpResponse plain = site_.answerService(get(target));
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(plain.contentType, "application/vnd.apple.mpegurl");
    EXPECT_EQ(plain.body, playlist);

    const HttpResponse icy = site_.answerService(get(target, "127.0.0.1:8470", "Icy-MetaData: 1\r\n"));
    EXPECT_EQ(icy.status, 200);
    EXPECT_TRUE(icy.headers.contains(qMakePair(QByteArray("icy-metaint"), QByteArray::number(playlist.size()))));
    EXPECT_EQ(icy.body, playlist + icyMetadataBlock(hls.name));
}

TEST_F(SiteTest, PlaylistNotYetWrittenAsksToComeBack) {
    const HttpResponse response =
        site_.answerService(get("/live/" + QUrl::toPercentEncoding(firstOf(ChannelKind::HlsTv).name) + ".m3u8"));
    EXPECT_EQ(response.status, 503);
}

TEST_F(SiteTest, SegmentsComeFromTheLiveFolderAndNothingElseDoes) {
    writeLive(QStringLiteral("lumeq-haber-7.ts"), QByteArray(188, 'G'));
    writeLive(QStringLiteral("secret.txt"), "no");
    const HttpResponse segment = site_.answerService(get("/live/lumeq-haber-7.ts"));
    EXPECT_EQ(segment.status, 200);
    EXPECT_EQ(segment.contentType, "video/mp2t");
    EXPECT_EQ(segment.body, QByteArray(188, 'G'));
    for (const QByteArray& target : {QByteArray("/live/lumeq-haber-8.ts"), QByteArray("/live/secret.txt"),
                                     QByteArray("/live/../live/lumeq-haber-7.ts"), QByteArray("/live/%2e%2e/x-1.ts")})
        EXPECT_EQ(site_.answerService(get(target)).status, 404) << target.toStdString();
}

TEST_F(SiteTest, MpegTsChannelIsAStreamWithIcyIntervalWhenAsked) {
    const QByteArray target = "/tv/" + QUrl::toPercentEncoding(firstOf(ChannelKind::TsTv).name) + ".ts";
    const HttpResponse plain = site_.answerService(get(target));
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(plain.contentType, "video/mp2t");
    EXPECT_TRUE(bool(plain.stream));
    EXPECT_FALSE(plain.headers.contains(qMakePair(QByteArray("icy-metaint"), QByteArray("8192"))));
    const HttpResponse icy = site_.answerService(get(target, "127.0.0.1:8470", "Icy-MetaData: 1\r\n"));
    EXPECT_TRUE(icy.headers.contains(qMakePair(QByteArray("icy-metaint"), QByteArray("8192"))));
}

TEST_F(SiteTest, MakerSiteLinksBackToTheServiceHomePage) {
    const HttpResponse home = site_.answerMaker(get("/", "localhost:8471"));
    EXPECT_EQ(home.status, 200);
    EXPECT_EQ(home.contentType, "text/html; charset=utf-8");
    EXPECT_TRUE(QString::fromUtf8(home.body).contains(QStringLiteral("href=\"http://localhost:8470/\"")));
    EXPECT_EQ(site_.answerMaker(get("/help/help.php", "localhost:8471")).status, 404);
}

}  // namespace

}  // namespace lumeq::service
