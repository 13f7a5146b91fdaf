// The channel pick: which locations hand what to the media engine, and what is
// remembered in between.
#include <gtest/gtest.h>

#include "channels/channel_pick.h"

namespace lumeq {
namespace {

using Location = std::optional<std::string>;

// One row: the locations reported in turn, the URLs pickChannel must return for them, and what
// Module1 must hold afterwards. In SameChannelAfterAPageWithoutHash, page#A hands "A" over, the
// bare page is only remembered, so the third page#A differs from what is remembered and hands "A"
// over again.
struct PickCase {
    const char* name;
    // std::nullopt stands for a location that could not be read; an empty string is a readable,
    // empty location.
    std::vector<Location> locations;             // reported one after the other
    std::vector<std::string> handedOver;         // every URL written, in order
    // Compared with Module1's last_list_url as it stands after the last location; the rows expect
    // std::nullopt only where every location reported is empty or unreadable.
    Maybe<std::string> lastListUrl;              // remembered at the end
};

// Carries no '#', so each '#' in a row's locations is one the row adds.
const std::string kPage = "http://127.0.0.1:8470/livetv/list1.php";

class PickChannel : public testing::TestWithParam<PickCase> {};

TEST_P(PickChannel, HandsOverEverythingAfterTheFirstHashOfANewLocation) {
    const PickCase& c = GetParam();
    // A fresh Module1 for each row, so only that row's locations decide what counts as new.
    Module1 m;
    std::vector<std::string> handed;
    for (const Location& location : c.locations)
        if (auto url = pickChannel(m, location)) handed.push_back(*url);
    EXPECT_EQ(handed, c.handedOver);
    EXPECT_EQ(m.last_list_url, c.lastListUrl);
}

// Test names come from each row's name field, so the names must stay unique and usable as gtest
// names.
INSTANTIATE_TEST_SUITE_P(
    Locations, PickChannel,
    testing::Values(
        PickCase{"NoHashIsRememberedOnly", {kPage}, {}, kPage},
        PickCase{"EndingInHashHandsOverEmpty", {kPage + "#"}, {""}, kPage + "#"},
        PickCase{"PlainStream", {kPage + "#mms://a/b"}, {"mms://a/b"}, kPage + "#mms://a/b"},
        PickCase{"SecondHashBelongsToTheStream", {kPage + "#http://s/x#y"}, {"http://s/x#y"}, kPage + "#http://s/x#y"},
        PickCase{"EscapedHashDoesNotSeparate", {kPage + "?a=%23b"}, {}, kPage + "?a=%23b"},
        PickCase{"EscapesAndSpacesAreKept", {kPage + "#http://s/a%20b c%23d"}, {"http://s/a%20b c%23d"},
                 kPage + "#http://s/a%20b c%23d"},
        PickCase{"NonAsciiIsKeptByteForByte", {kPage + "#http://s/çay"}, {"http://s/çay"}, kPage + "#http://s/çay"},
        PickCase{"SameLocationTwiceActsOnce", {kPage + "#A", kPage + "#A", kPage + "#A"}, {"A"}, kPage + "#A"},
        PickCase{"AThenBThenAActsThreeTimes", {kPage + "#A", kPage + "#B", kPage + "#A"}, {"A", "B", "A"},
                 kPage + "#A"},
        PickCase{"SameChannelAfterAPageWithoutHash", {kPage + "#A", kPage, kPage + "#A"}, {"A", "A"}, kPage + "#A"},
        PickCase{"LetterCaseCountsAsNew", {kPage + "#a", kPage + "#A"}, {"a", "A"}, kPage + "#A"},
        PickCase{"EmptyLocationAtStartIsNothing", {std::string()}, {}, std::nullopt},
        PickCase{"EmptyLocationAfterAPickIsRemembered", {kPage + "#A", std::string(), kPage + "#A"}, {"A", "A"},
                 kPage + "#A"},
        PickCase{"UnreadableLocationIsIgnored", {kPage + "#A", std::nullopt, kPage + "#A"}, {"A"}, kPage + "#A"},
        PickCase{"UnreadableAtStartRemembersNothing", {std::nullopt}, {}, std::nullopt}),
    [](const testing::TestParamInfo<PickCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lumeq
