#include <gtest/gtest.h>

#include "channel_link.h"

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
    EXPECT_EQ(channelPath(channel), QStringLiteral("/ch/") + channelId(channel) + QLatin1Char('/') + GetParam().lastSegment);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ChannelPath,
    testing::Values(PathCase{QStringLiteral("Haber TV"), QStringLiteral("http://h.example/live/index.m3u8?token=1"), QStringLiteral("Haber%20TV.m3u8")},
                    PathCase{QStringLiteral("Çocuk/Aile"), QStringLiteral("http://h.example/tv.TS"), QStringLiteral("%C3%87ocuk%2FAile.ts")},
                    PathCase{QStringLiteral("Radyo"), QStringLiteral("http://h.example:8000/stream"), QStringLiteral("Radyo")},
                    PathCase{QStringLiteral("a#b?c"), QStringLiteral("rtmp://h.example/app/key.flv"), QStringLiteral("a%23b%3Fc.flv")},
                    PathCase{QStringLiteral("Uzun"), QStringLiteral("http://h.example/x.toolongext"), QStringLiteral("Uzun")}));

}  // namespace
}  // namespace lumeq::service
