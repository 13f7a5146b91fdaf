// The web engine's switches of the panes, merged with the user's own.
#include <gtest/gtest.h>

#include "web_panes/engine_switches.h"

namespace lumeq {
namespace {

struct Merge {
    const char* users;
    const char* expected;
};

class PanesSwitches : public testing::TestWithParam<Merge> {};

TEST_P(PanesSwitches, ComeBeforeTheUsersOwnWhichAllStay) {
    EXPECT_EQ(withPanesSwitches(GetParam().users), QByteArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    UsersFlags, PanesSwitches,
    testing::Values(Merge{"", "--process-per-site"}, Merge{"  \n", "--process-per-site"},
                    Merge{"--disable-gpu", "--process-per-site --disable-gpu"},
                    // A user's word on the same matter comes last, and so counts.
                    Merge{" --renderer-process-limit=4 --disable-gpu ",
                          "--process-per-site --renderer-process-limit=4 --disable-gpu"}));

}  // namespace
}  // namespace lumeq
