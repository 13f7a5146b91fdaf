// The loops the built-in channels play by the clock: cut into units at the right times, each
// pass carrying on from the last, and the HLS playlist and segments worked out from the clock.
#include <gtest/gtest.h>

#include <memory>

#include "builtin/hls_loop.h"
#include "builtin/mp3_loop.h"
#include "builtin/ts_loop.h"
#include "loop_fixtures.h"

namespace lumeq::service {

namespace {

using namespace lumeq::service::test;

constexpr qint64 kWrap = qint64(1) << 33;
constexpr qint64 kSecond = kTicksPerSecond;

TEST(TsLoop, APassLastsAsLongAsItsLongestStreamAndStartsAtEachTable) {
    const TsLoop loop(tsLoop(4));
    ASSERT_FALSE(loop.isEmpty());
    EXPECT_EQ(loop.count(), 16);
    EXPECT_EQ(loop.duration(), 4 * kSecond);
    EXPECT_EQ(loop.starts(), (std::vector<int>{0, 4, 8, 12}));
    // Due at the clock reference before them, counted from the first.
    EXPECT_EQ(loop.timeOf(0), 0);
    EXPECT_EQ(loop.timeOf(5), kSecond);
    EXPECT_EQ(loop.timeOf(16 + 5), 5 * kSecond);
}

TEST(TsLoop, EachPassCarriesOnTheTimeStampsAndCountersOfTheOneBefore) {
    const TsLoop loop(tsLoop(4));
    const QByteArray first = loop.bytes(0, loop.count());
    // Passes near the epoch, later, and where the 33-bit time stamps wrap.
    for (const qint64 pass : {qint64(1), qint64(7), kWrap / loop.duration(), qint64(450000000)}) {
        SCOPED_TRACE(pass);
        const QByteArray later = loop.bytes(pass * loop.count(), (pass + 1) * loop.count());
        ASSERT_EQ(later.size(), first.size());
        const qint64 shift = pass * loop.duration() % kWrap;
        const auto shifted = [shift](std::vector<qint64> times) {
            for (qint64& time : times) time = (time + shift) % kWrap;
            return times;
        };
        EXPECT_EQ(presentationTimes(later, kVideoPid), shifted(presentationTimes(first, kVideoPid)));
        EXPECT_EQ(decodingTimes(later, kVideoPid), shifted(decodingTimes(first, kVideoPid)));
        EXPECT_EQ(presentationTimes(later, kAudioPid), shifted(presentationTimes(first, kAudioPid)));
        EXPECT_EQ(clockReferences(later), shifted(clockReferences(first)));

        // Across the seam between two passes, every PID's counter goes up by one per packet.
        const QByteArray seam = loop.bytes(pass * loop.count() - 4, pass * loop.count() + 4);
        for (const int pid : {0, kVideoPid, kAudioPid}) {
            const std::vector<int> counters = continuityCounters(seam, pid);
            for (size_t i = 1; i < counters.size(); ++i) EXPECT_EQ(counters[i], (counters[i - 1] + 1) % 16) << pid;
        }
    }
}

TEST(TsLoop, TheClockFindsTheUnitsDueAndThePlaceToStart) {
    const TsLoop loop(tsLoop(4));
    struct Case {
        qint64 clock;
        qint64 due;
        qint64 start;  // at or before the last unit due
    };
    const Case cases[] = {
        {0, 5, 4},  // due at once: the first second, and the second's table that comes before its clock
        {kSecond - 1, 5, 4},
        {kSecond, 9, 8},
        {4 * kSecond, 16 + 5, 16 + 4},  // the second pass
        {1000 * 4 * kSecond + kSecond, 1000 * 16 + 9, 1000 * 16 + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        EXPECT_EQ(loop.dueBy(c.clock), c.due);
        EXPECT_EQ(loop.startAtOrBefore(c.due - 1), c.start);
    }
    EXPECT_EQ(loop.startAtOrBefore(16 + 2), 16);
    EXPECT_EQ(loop.startAtOrBefore(16), 16);
}

TEST(Mp3Loop, EveryFrameIsAPlaceToStartDueWhenTheOnesBeforeHavePlayed) {
    const Mp3Loop loop(mp3Loop(5));
    ASSERT_EQ(loop.count(), 5);
    EXPECT_EQ(loop.starts(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (qint64 frame = 0; frame < 7; ++frame) EXPECT_EQ(loop.timeOf(frame), frame * 1152 * kSecond / 44100) << frame;
    EXPECT_EQ(loop.duration(), 5 * 1152 * kSecond / 44100);
    // The bytes that were no frame are left out; the frames are sent as they are.
    const QByteArray file = mp3Loop(5);
    EXPECT_EQ(loop.bytes(4, 6), file.mid(4 + 4 * 417, 417) + file.mid(4, 417));
}

TEST(Mp3Loop, AFileWithoutFramesIsEmpty) {
    EXPECT_TRUE(Mp3Loop(QByteArray(5000, 'x')).isEmpty());
    EXPECT_TRUE(TsLoop(QByteArray(5000, 'x')).isEmpty());
}

class HlsLoopTest : public testing::Test {
protected:
    std::shared_ptr<const MediaLoop> loop_ = std::make_shared<TsLoop>(tsLoop(4));
    HlsLoop hls_{loop_, QStringLiteral("lumeq-haber")};
};

TEST_F(HlsLoopTest, ThePlaylistListsTheLastSixSegmentsEndedByTheClock) {
    // Two segments of two seconds per pass of four.
    const qint64 clock = 100 * 4 * kSecond + kSecond;  // in the first segment of pass 100
    const QByteArray playlist = hls_.playlist(clock);
    EXPECT_TRUE(playlist.startsWith("#EXTM3U\n"));
    EXPECT_TRUE(playlist.contains("#EXT-X-TARGETDURATION:2\n"));
    EXPECT_TRUE(playlist.contains("#EXT-X-MEDIA-SEQUENCE:194\n"));
    EXPECT_EQ(playlist.count("#EXTINF:2.000000,\n"), 6);
    EXPECT_TRUE(playlist.endsWith("lumeq-haber-199.ts\n"));
    EXPECT_FALSE(playlist.contains("lumeq-haber-200.ts")) << "the segment under way is not listed";
    EXPECT_FALSE(playlist.contains("#EXT-X-ENDLIST"));
}

TEST_F(HlsLoopTest, ThePlaylistMovesOnWithTheClock) {
    const qint64 start = 100 * 4 * kSecond;
    const qint64 clocks[] = {start, start + kSecond, start + 2 * kSecond, start + 3 * kSecond + 999, start + 4 * kSecond};
    const qint64 sequences[] = {194, 194, 195, 195, 196};
    for (size_t i = 0; i < std::size(clocks); ++i)
        EXPECT_TRUE(hls_.playlist(clocks[i]).contains("#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(sequences[i]) + '\n'))
            << i;
}

TEST_F(HlsLoopTest, ASegmentIsTheSameWhoeverAsksWhileItIsKept) {
    const qint64 number = 201;  // pass 100's second half, from 402 s on
    const qint64 begins = 402 * kSecond;
    EXPECT_TRUE(hls_.segment(number, begins - 1).isEmpty()) << "not begun yet";
    const QByteArray segment = hls_.segment(number, begins);
    EXPECT_EQ(segment, loop_->bytes(100 * 16 + 12, 101 * 16));
    EXPECT_EQ(hls_.segment(number, begins + 20 * kSecond), segment);
    EXPECT_TRUE(hls_.segment(number, begins + 2 * kSecond + HlsLoop::kKeptTicks + 1).isEmpty()) << "long gone";
    EXPECT_TRUE(hls_.segment(-1, begins).isEmpty());
    EXPECT_EQ(hls_.segmentName(number), QStringLiteral("lumeq-haber-201.ts"));
}

}  // namespace

}  // namespace lumeq::service
