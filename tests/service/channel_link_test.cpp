#include <gtest/gtest.h>

#include "playlists/channel_archive.h"
#include "playlists/channel_link.h"
#include "stream_rules/media_name.h"

namespace lumeq::service {
namespace {

PlaylistEntry entry(const QString& name, const QString& address) {
    PlaylistEntry made;
    made.name = name;
    made.address = address;
    return made;
}

TEST(ChannelId, FollowsNameAndAddressOnly) {
    PlaylistEntry first = entry(QStringLiteral("Haber TV"), QStringLiteral("http://a.example/x.m3u8"));
    PlaylistEntry regrouped = first;
    regrouped.group = QStringLiteral("Haber");
    regrouped.logo = QStringLiteral("http://a.example/logo.png");
    EXPECT_EQ(channelId(first), channelId(regrouped));
    EXPECT_EQ(channelId(first).size(), 16);
    EXPECT_NE(channelId(first), channelId(entry(QStringLiteral("Haber TV"), QStringLiteral("http://b.example/x.m3u8"))));
    // The separator keeps a name's end from passing as the address's start.
    EXPECT_NE(channelId(entry(QStringLiteral("ab"), QStringLiteral("c"))),
              channelId(entry(QStringLiteral("a"), QStringLiteral("bc"))));
}

struct PathCase {
    QString name;
    QString address;
    QString lastSegment;
};

class ChannelPath : public testing::TestWithParam<PathCase> {};

TEST_P(ChannelPath, EndsInTheNameAndTheStreamsExtension) {
    const PlaylistEntry channel = entry(GetParam().name, GetParam().address);
    EXPECT_EQ(channelPath(channelId(channel), channel), QStringLiteral("/ch/") + channelId(channel) + QLatin1Char('/') + GetParam().lastSegment);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ChannelPath,
    testing::Values(PathCase{QStringLiteral("Haber TV"), QStringLiteral("http://h.example/live/index.m3u8?token=1"), QStringLiteral("Haber%20TV.m3u8")},
                    PathCase{QStringLiteral("Çocuk/Aile"), QStringLiteral("http://h.example/tv.TS"), QStringLiteral("%C3%87ocuk%2FAile.ts")},
                    PathCase{QStringLiteral("Radyo"), QStringLiteral("http://h.example:8000/stream"), QStringLiteral("Radyo")},
                    PathCase{QStringLiteral("a#b?c"), QStringLiteral("rtmp://h.example/app/key.flv"), QStringLiteral("a%23b%3Fc.flv")},
                    PathCase{QStringLiteral("Uzun"), QStringLiteral("http://h.example/x.toolongext"), QStringLiteral("Uzun")}));

// The player reads the name back from the link exactly: the names a viewer's playlists hold that
// a rule for arbitrary addresses would misread (a generic word with a digit, a dot that looks
// like an extension, escapes), each behind a stream address with an extension and without.
TEST(ChannelLinkName, ThePlayersRuleReadsBackEveryName) {
    const QString longName = QString(300, QChar(0x15F));  // "ş" × 300: the title line shows the first 128
    const std::vector<QString> names = {
        QStringLiteral("Live24 TV"), QStringLiteral("live"), QStringLiteral("Index 1"), QStringLiteral("playlist2"),
        QStringLiteral("Master-HD"), QStringLiteral("stream_7"), QStringLiteral("Kanal.D"), QStringLiteral("TV8.5"),
        QStringLiteral("Kanal D."), QStringLiteral("..."), QStringLiteral("a.b.m3u8"), QStringLiteral("360"),
        QStringLiteral("Spor #1"), QStringLiteral("Haber/Gündem"), QStringLiteral("100% Müzik"), QStringLiteral("%2F%41"),
        QStringLiteral("Ne? Nerede?"), QStringLiteral("\"Tırnak\" 'tek'"), QStringLiteral("Çocuk Ağı"),
        QStringLiteral("日本テレビ"), QStringLiteral("ТНТ Россия"), QStringLiteral("a+b&c=d;e"), longName};
    const std::vector<QString> addresses = {QStringLiteral("http://h.example/live/index.m3u8?token=1"),
                                            QStringLiteral("http://h.example:8000/stream"),
                                            QStringLiteral("rtmp://h.example/app/key.FLV")};
    for (const QString& name : names)
        for (const QString& address : addresses) {
            const PlaylistEntry channel = entry(name, address);
            const std::string live = "http://127.0.0.1:8470" + channelPath(channelId(channel), channel).toStdString();
            // A programme of its archive is the same link with the times after it: the same name.
            for (const std::string& link : {live, live + archiveQuery({1772366400, 1772371800}).toStdString()}) {
                SCOPED_TRACE(link);
                const QString expected = name == longName ? name.left(static_cast<qsizetype>(kMaxNameLetters)) : name;
                EXPECT_EQ(mediaName({}, link), expected.toStdString());
            }
        }
}

}  // namespace
}  // namespace lumeq::service
