// libmpv opened at run time: a library that is not there is refused with a line
// in the log and leaves the real one to be opened afterwards.
#include <gtest/gtest.h>

#include <mpv/client.h>

#include "playback/libmpv_library.h"

namespace lumeq {
namespace {

TEST(LibMpvLibrary, AMissingLibraryIsRefusedAndTheRealOneOpensAfterIt) {
    EXPECT_FALSE(libmpv::open("libmpv-not-installed.so.9"));
    ASSERT_TRUE(libmpv::open());
    // The calls reach libmpv's own functions.
    mpv_handle* mpv = mpv_create();
    ASSERT_NE(mpv, nullptr);
    EXPECT_GE(mpv_set_option_string(mpv, "idle", "yes"), 0);
    EXPECT_LT(mpv_set_option_string(mpv, "no-such-option", "1"), 0);
    mpv_terminate_destroy(mpv);
}

}  // namespace
}  // namespace lumeq
