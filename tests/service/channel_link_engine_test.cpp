// A channel link followed by the real engine: /ch/<id>/<name> sends it on to a loopback HLS
// stream, directly or through the relay, and the player's title line shows the name in the
// link, not the stream's own "index".
#include <gtest/gtest.h>

#include "loopback_channels.h"
#include "media_engine.h"
#include "playlists/channel_link.h"
#include "stream_rules/media_name.h"

namespace lumeq::service {

namespace {

TEST(ChannelLinkInEngine, PlaysUnderTheNameInTheLinkDirectlyAndThroughTheRelay) {
    const LoopbackChannels channels;
    ASSERT_TRUE(channels.ready());
    for (const PlaylistEntry& entry : {channels.open(), channels.guarded()}) {
        const QString link = channels.link(entry);
        SCOPED_TRACE(link.toStdString());
        const EngineView view = playInEngine(link, {});
        EXPECT_GE(view.played, 1.0);
        EXPECT_EQ(QString::fromStdString(mediaName(view.tags, link.toStdString())), entry.name);
    }
}

// Awkward names through the real service and engine: the route goes by the id alone, so each
// name rides on the open channel's id, and the title line shows it exactly.
TEST(ChannelLinkInEngine, ShowsAwkwardNamesExactly) {
    const LoopbackChannels channels;
    ASSERT_TRUE(channels.ready());
    const QString id = channelId(channels.open());
    for (const QString& name : {QStringLiteral("Live24 TV"), QStringLiteral("Kanal.D"), QStringLiteral("a#b?c%d/e"),
                                QStringLiteral("\"Çocuk\" Ağı")}) {
        PlaylistEntry named = channels.open();
        named.name = name;
        const QString link = channels.root() + channelPath(id, named);
        SCOPED_TRACE(link.toStdString());
        const EngineView view = playInEngine(link, {});
        EXPECT_GE(view.played, 1.0);
        EXPECT_EQ(QString::fromStdString(mediaName(view.tags, link.toStdString())), name);
    }
}

}  // namespace

}  // namespace lumeq::service
