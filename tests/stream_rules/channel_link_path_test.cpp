#include <gtest/gtest.h>

#include "stream_rules/media_name.h"

namespace lumeq {
namespace {

// An address of someone else's that only looks like a channel link is read by the general rule.
TEST(ChannelLinkName, OnlyTheServicesShapeIsReadAsALink) {
    EXPECT_EQ(addressName("http://h.example/ch/sports/live.m3u8"), "sports");
    EXPECT_EQ(addressName("http://h.example/ch/0123456789ABCDEF/index.m3u8"), "0123456789ABCDEF");
    EXPECT_EQ(addressName("http://h.example/ch/0123456789abcdef/a/index.m3u8"), "a");
}

}  // namespace
}  // namespace lumeq
