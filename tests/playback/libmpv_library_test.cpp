// libmpv opened at run time: a library that is not there is refused with a line
// in the log and leaves the real one to be opened afterwards; opened on a thread
// of its own, it tells the thread that asked once it is open, and an engine made
// meanwhile waits for it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <dlfcn.h>
#include <mpv/client.h>

#include "playback/libmpv_library.h"
#include "playback/libmpv_opening.h"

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

TEST(LibMpvOpening, OpensOffTheAskingThreadThenTellsItAndAnEngineMadeMeanwhileWaitsForIt) {
    std::vector<bool> endedOnAskingThread;
    LibmpvOpening opening([&] { endedOnAskingThread.push_back(QThread::currentThread() == qApp->thread()); });
    mpv_handle* mpv = mpv_create();  // as a pick made while the library opens
    ASSERT_NE(mpv, nullptr);
    mpv_terminate_destroy(mpv);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !endedOnAskingThread.empty(); }));
    EXPECT_EQ(endedOnAskingThread, std::vector<bool>{true});
    void* loaded = dlopen(libmpv::kFileName, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr) << "libmpv is not loaded";
    if (loaded) dlclose(loaded);
}

TEST(LibMpvOpening, GoneBeforeTheEndItWaitsForTheThreadAndTellsNothing) {
    int ended = 0;
    { LibmpvOpening opening([&] { ++ended; }); }
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace lumeq
