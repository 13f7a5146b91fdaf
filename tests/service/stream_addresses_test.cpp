/*
 * Checks that catalogue channels get stream addresses built from their names on the port of their
 * kind, and that decoded paths lead back only to the exact channel they were built for.
 */
#include <gtest/gtest.h>

#include "builtin/stream_addresses.h"

namespace lumeq::service {

namespace {

// Looks a channel up in the catalogue by exact name and throws if none matches, so a renamed or
// removed channel fails the test instead of being skipped.
const Channel& named(const QString& name) {
    for (const Channel& channel : channelCatalog())
        if (channel.name == name) return channel;
    throw std::runtime_error("no such channel");
}

TEST(StreamAddresses, CarryTheNamePercentEncodedOnThePortOfTheirKind) {
    // Going by the cases, live and tv channels use the first port (9000) and the radio one uses
    // the second (9002); non-ASCII letters and spaces end up percent-encoded in the path.
    const Endpoints endpoints{QStringLiteral("localhost"), 9000, 9002};
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("Lumeq Haber"), QStringLiteral("http://localhost:9000/live/Lumeq%20Haber.m3u8")},
        {QStringLiteral("Çocuk Kanalı"), QStringLiteral("http://localhost:9000/live/%C3%87ocuk%20Kanal%C4%B1.m3u8")},
        {QStringLiteral("Lumeq Belgesel"), QStringLiteral("http://localhost:9000/tv/Lumeq%20Belgesel.ts")},
        {QStringLiteral("Türkü FM"), QStringLiteral("http://localhost:9002/T%C3%BCrk%C3%BC%20FM.mp3")},
    };
    for (const auto& [name, address] : cases) EXPECT_EQ(streamAddress(named(name), endpoints), address);
}

TEST(StreamAddresses, DecodedPathsLeadBackToTheirChannelOnly) {
    for (const Channel& channel : channelCatalog()) {
        // Radio channels are skipped, so only non-radio paths are checked to resolve back to their
        // own entry.
        if (channel.kind == ChannelKind::Radio) continue;
        EXPECT_EQ(channelAtPath(streamPath(channel)), &channel);
    }
    // Each path is off by one thing: no suffix, the prefix of the other kind, a name of the wrong
    // case, a radio path, or an empty name.
    for (const QString& path : {QStringLiteral("/live/Lumeq Haber"), QStringLiteral("/tv/Lumeq Haber.ts"),
                                QStringLiteral("/live/Lumeq Belgesel.m3u8"), QStringLiteral("/live/lumeq haber.m3u8"),
                                QStringLiteral("/Radyo Lumeq.mp3"), QStringLiteral("/live/.m3u8")})
        EXPECT_EQ(channelAtPath(path), nullptr) << path.toStdString();
}

}  // namespace

}  // namespace lumeq::service
