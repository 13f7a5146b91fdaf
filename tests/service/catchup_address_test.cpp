// The archive address of a programme, for every mode and placeholder a playlist may use. The
// programme runs 12:00-13:30 UTC on 1 March 2026 (15:00 in Istanbul) and it is 13:00 now.
#include "playlists/catchup_address.h"

#include <gtest/gtest.h>

using lumeq::service::catchupAddress;
using lumeq::service::CatchupMode;
using lumeq::service::catchupModeNamed;
using lumeq::service::CatchupRequest;
using lumeq::service::inArchiveWindow;

namespace {

// The whole table turns on these two values. With kNow one hour later, {offset} is 3600 and
// {lutc}, ${now} and ${timestamp} are kStart + 3600 = 1772370000.
constexpr qint64 kStart = 1772366400;  // 2026-03-01 12:00:00 UTC
constexpr qint64 kNow = kStart + 3600;

// One table row gives the mode, the live address and catchup source a playlist writes, and the
// address expected back. It also gives the zone for local-time placeholders, the correction in
// hours, the programme length and its catchup id. The defaults are empty texts, no correction and
// 5400 seconds, so most rows name only what they change; an empty expected text means that no
// address is made.
struct Case {
    CatchupMode mode;
    const char* address = "";
    const char* source = "";
    const char* expected = "";
    const char* zone = "";
    double correction = 0;
    qint64 length = 5400;  // seconds
    const char* catchupId = "";
};

// Worked numbers: {utcend} is 1772366400 + 5400 = 1772371800. {duration:60} divides by 60 to give
// 90, and {offset:60} gives 3600 / 60 = 60. A correction of 1.0 adds 3600 to both start and end
// but leaves {lutc} at 1772370000, while -0.5 takes 1800 off the start, giving 1772364600. In the
// third Xc row, the correction of -1.0 moves the start to 11:00 UTC, which is 14:00 in Istanbul.
// The 5430 seconds are 90.5 minutes, written as 91. An unknown zone such as Mars/Olympus gives the
// UTC time, 12-00.
TEST(CatchupAddress, IsMadeAsEachModeAndPlaceholderSays) {
    using enum CatchupMode;
    const Case cases[] = {
        // The source as the whole address, in both spellings of the times.
        {Default, "http://tv.example/1.m3u8", "http://arc.example/1.m3u8?s={utc}&e={utcend}&n={lutc}",
         "http://arc.example/1.m3u8?s=1772366400&e=1772371800&n=1772370000"},
        {Default, "", "http://arc.example/${start}/${end}/${now}/${timestamp}",
         "http://arc.example/1772366400/1772371800/1772370000/1772370000"},
        {Default, "", "http://arc.example/{Y}/{m}/{d}/{H}{M}{S}.ts", "http://arc.example/2026/03/01/120000.ts"},
        {Default, "", "http://arc.example/{Y}/{m}/{d}/{H}{M}{S}.ts", "http://arc.example/2026/03/01/150000.ts",
         "Europe/Istanbul"},
        {Default, "", "http://arc.example/a?d={duration}&m={duration:60}&o={offset}&om={offset:60}",
         "http://arc.example/a?d=5400&m=90&o=3600&om=60"},
        {Default, "", "http://arc.example/{utc:Y-m-d_H:M:S}/{utcend:YmdHMS}/${start:%Y%m%d}/{lutc:HM}",
         "http://arc.example/2026-03-01_12:00:00/20260301133000/20260301/1300"},
        {Default, "", "http://arc.example/{utc:YmdHMS}", "http://arc.example/20260301150000", "Europe/Istanbul"},
        {Default, "", "http://arc.example/p/{catchup-id}.m3u8", "http://arc.example/p/ep42.m3u8", "", 0, 5400, "ep42"},
        // A correction moves the programme's times, not the present.
        {Default, "", "http://arc.example/{utc}-{utcend}-{lutc}", "http://arc.example/1772370000-1772375400-1772370000",
         "", 1.0},
        {Default, "", "http://arc.example/{utc}", "http://arc.example/1772364600", "", -0.5},
        // What is no placeholder stays as written.
        {Default, "", "http://arc.example/{foo}/{duration:0}/{offset:x}/{utc}",
         "http://arc.example/{foo}/{duration:0}/{offset:x}/1772366400"},
        {Default, "http://tv.example/1.m3u8", "", ""},
        // The source after the live address.
        {Append, "http://tv.example/ch1/index.m3u8", "?utc={utc}&lutc={lutc}",
         "http://tv.example/ch1/index.m3u8?utc=1772366400&lutc=1772370000"},
        {Append, "http://tv.example/ch1/index.m3u8", "", ""},
        {Shift, "http://tv.example/ch1.m3u8", "", "http://tv.example/ch1.m3u8?utc=1772366400&lutc=1772370000"},
        {Shift, "http://tv.example/ch1.m3u8?token=abc", "", "http://tv.example/ch1.m3u8?token=abc&utc=1772366400&lutc=1772370000"},
        {Flussonic, "http://fl.example/ch1/mono.m3u8?token=abc", "", "http://fl.example/ch1/mono-1772366400-5400.m3u8?token=abc"},
        {Flussonic, "http://fl.example/ch1/index.m3u8", "", "http://fl.example/ch1/index-1772366400-5400.m3u8"},
        {Flussonic, "http://fl.example/ch1/mpegts?token=abc", "", "http://fl.example/ch1/timeshift_abs-1772366400.ts?token=abc"},
        {FlussonicHls, "http://fl.example/ch1/mpegts", "", "http://fl.example/ch1/index-1772366400-5400.m3u8"},
        {FlussonicTs, "http://fl.example/ch1/index.m3u8", "", "http://fl.example/ch1/timeshift_abs-1772366400.ts"},
        {Flussonic, "http://fl.example/ch1/index.m3u8", "http://fl.example/ch1/archive-{utc}-{duration}.ts",
         "http://fl.example/ch1/archive-1772366400-5400.ts"},
        {Flussonic, "http://fl.example", "", ""},
        // An Xtream server's times are its own zone's, its lengths whole minutes.
        {Xc, "http://xc.example:8080/live/ali/gizli/123.ts", "", "http://xc.example:8080/timeshift/ali/gizli/90/2026-03-01:15-00/123.ts",
         "Europe/Istanbul"},
        {Xc, "http://xc.example:8080/ali/gizli/123", "", "http://xc.example:8080/timeshift/ali/gizli/90/2026-03-01:12-00/123.ts",
         "Mars/Olympus"},
        {Xc, "http://xc.example:8080/live/ali/gizli/123.m3u8", "", "http://xc.example:8080/timeshift/ali/gizli/91/2026-03-01:14-00/123.m3u8",
         "Europe/Istanbul", -1.0, 5430},
        {Xc, "http://tv.example/index.m3u8", "", ""},
        {None, "http://tv.example/index.m3u8", "http://arc.example/{utc}", ""},
        // A programme that does not last makes no address.
        {Default, "", "http://arc.example/{utc}", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        // The trace joins the address, source and zone so a failing row can be found; the mode,
        // correction and length are not in it.
        SCOPED_TRACE(std::string(c.address) + " " + c.source + " " + c.zone);
        CatchupRequest request;
        request.mode = c.mode;
        request.address = QString::fromUtf8(c.address);
        request.source = QString::fromUtf8(c.source);
        request.start = kStart;
        // The end comes from the length, so the length-0 row makes a programme that ends as it
        // starts, and it must yield no address.
        request.end = kStart + c.length;
        request.now = kNow;
        request.correctionHours = c.correction;
        request.timeZone = c.zone;
        request.catchupId = QString::fromUtf8(c.catchupId);
        // Both sides are compared as std::string so that gtest prints the two addresses as text
        // when they differ.
        EXPECT_EQ(catchupAddress(request).toStdString(), c.expected);
    }
}

// Names are matched regardless of case ("APPEND") and of surrounding spaces (" shift "). "fs" is a
// second name for FlussonicTs. An empty name or an unknown one such as "vod" gives None.
TEST(CatchupAddress, ModesAreNamedAsPlaylistsWriteThem) {
    const std::pair<const char*, CatchupMode> names[] = {
        {"default", CatchupMode::Default},   {"APPEND", CatchupMode::Append},
        {" shift ", CatchupMode::Shift},     {"flussonic", CatchupMode::Flussonic},
        {"flussonic-hls", CatchupMode::FlussonicHls}, {"flussonic-ts", CatchupMode::FlussonicTs},
        {"fs", CatchupMode::FlussonicTs},    {"xc", CatchupMode::Xc},
        {"", CatchupMode::None},             {"vod", CatchupMode::None},
    };
    for (const auto& [name, mode] : names) EXPECT_EQ(catchupModeNamed(QString::fromUtf8(name)), mode) << name;
}

}  // namespace

namespace {

// Only a programme that has begun, and not before the archive's first day.
TEST(CatchupAddress, IsOfferedInsideTheArchivesDaysOnceTheProgrammeHasBegun) {
    const struct {
        int days;
        qint64 start;
        bool offered;
    } cases[] = {
        {1, kNow - 600, true},   {1, kNow, true},       {1, kNow + 1, false},         {1, kNow - 86400, true},
        {1, kNow - 86401, false}, {3, kNow - 86401, true}, {0, kNow - 600, false},
    };
    // The window runs from days × 86400 seconds before now up to now, with both ends included.
    // With one day, a start 86400 seconds back is offered but 86401 is not. A start one second
    // after now is never offered, and zero days offers nothing.
    for (const auto& c : cases) EXPECT_EQ(inArchiveWindow(c.days, c.start, kNow), c.offered) << c.days << " " << kNow - c.start;
}

}  // namespace
