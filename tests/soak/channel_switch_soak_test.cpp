// Channel switching for a long time with the real engine: the player window's own
// pick (`kanal` reading the list pane's location) drives libmpv on a shown window
// through live channels and failing addresses, most picks coming before the last
// stream has opened. At the end a channel still plays and the process holds no more
// memory than after the warm-up. Unreachable leaks are for the sanitized build
// (LeakSanitizer); this test sees what stays reachable and grows.
//
// LUMEQ_SOAK_SWITCHES sets the number of switches (the suite's short form: 200); the
// resident size is checked when the C heap has one arena (MALLOC_ARENA_MAX=1) and no
// sanitizer runs.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>

#include "desktop/qt_window_platform.h"
#include "playback/mpv_media_player.h"
#include "playback/video_frame.h"
#include "player/form1.h"
#include "player/form1_view.h"
#include "process_memory.h"
#include "soak_channels.h"
#include "support/fake_list_window.h"
#include "support/fake_process_services.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;

const std::string kListPage = "http://127.0.0.1:8470/livetv/list1.php";

// How much more the process may hold after the soak than after the warm-up. Both are
// read with the same channel just playing, so what libmpv buffers is alike; what is
// left is the heap's fragments of the moment. A leak of 10 kB a switch shows in the
// live allocations over the full soak, one of 40 kB in the suite's short form.
constexpr long kHeapAllowanceKb = 8 * 1024;
constexpr long kResidentAllowanceKb = 16 * 1024;
// libmpv's threads for a playing stream come and go with it; more of them than that
// means some were left behind.
constexpr int kThreadAllowance = 4;

// Why the resident size tells nothing of leaks in this run; empty when it does. With a
// heap arena for each thread, libmpv's many short-lived threads leave it rising for a few
// hundred switches before it levels off; with one arena (as the suite runs this) it stays
// flat, and a rise is memory held somewhere.
std::string residentSizeCaveat() {
#ifdef __SANITIZE_ADDRESS__
    return "AddressSanitizer holds freed memory in quarantine";
#else
    const char* arenas = std::getenv("MALLOC_ARENA_MAX");
    if (!arenas || std::string(arenas) != "1") return "more than one heap arena (run with MALLOC_ARENA_MAX=1)";
    return {};
#endif
}

int switchesWanted() {
    const char* value = std::getenv("LUMEQ_SOAK_SWITCHES");
    return value ? std::atoi(value) : 200;
}

// The player window as the program assembles it, with the real engine; the list
// window is a stand-in whose location the test sets, as a click in the list page would.
struct SoakPlayer {
    SoakPlayer() {
        form.setListWindow(&list);
        view.attach(form, media.video());
        EXPECT_TRUE(form.load());
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    void pick(const SoakAddress& address) {
        list.location = kListPage + "#" + address.url;
        form.kanal();
    }

    // The pick has opened and plays, or has failed (or closed) for good.
    bool settled(const SoakAddress& address) {
        const int expected = address.plays ? Playing : Ready;
        return waitUntil([&] { return media.playState() == expected; }, 60s);
    }

    Module1 m;
    Form1View view;
    QtWindowPlatform platform{view};
    MpvMediaPlayer media{*new VideoFrame(&view)};
    FakeProcessServices process;
    SkinPictures pictures = SkinPictures::load();
    FakeListWindow list;
    Form1 form{m, platform, media, process, pictures};
};

// Runs the event loop for a while: the time a user takes between two clicks.
void runEventsFor(std::chrono::milliseconds pause) {
    QEventLoop loop;
    QTimer::singleShot(pause, &loop, &QEventLoop::quit);
    loop.exec();
}

// Switches `count` times between the addresses, in a fixed random order without the
// same address twice in a row (that would hand nothing over). Every twentieth pick
// waits until it has settled; the others follow each other within 0 to 30 ms. Ends on
// `last`, playing.
void soak(SoakPlayer& player, const std::vector<SoakAddress>& addresses, int count, const SoakAddress& last,
          std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> which(0, addresses.size() - 1);
    std::uniform_int_distribution<int> pauseMs(0, 30);
    const SoakAddress* previous = &last;  // where an earlier soak left the list pane
    for (int i = 0; i < count; ++i) {
        const SoakAddress* next = &addresses[which(random)];
        while (next == previous || (i == count - 1 && next == &last)) next = &addresses[which(random)];
        player.pick(*next);
        previous = next;
        if (i % 20 == 19)
            ASSERT_TRUE(player.settled(*next)) << "switch " << i << " to " << next->name << " never settled, state "
                                               << player.media.playState();
        else
            runEventsFor(std::chrono::milliseconds(pauseMs(random)));
    }
    player.pick(last);
    ASSERT_TRUE(player.settled(last)) << "the last channel, " << last.name << ", does not play";
}

std::ostream& operator<<(std::ostream& out, const ProcessMemory& memory) {
    return out << "RSS " << memory.rssKb / 1024.0 << " MiB, PSS " << memory.pssKb / 1024.0 << " MiB, heap in use "
               << memory.heapKb / 1024.0 << " MiB, " << memory.threads << " threads";
}

TEST(ChannelSwitchSoak, ManySwitchesEndPlayingWithFlatMemory) {
    SoakChannels channels;
    ASSERT_TRUE(channels.ready()) << channels.error().toStdString();
    SoakPlayer player;
    const std::vector<SoakAddress>& addresses = channels.addresses();
    const SoakAddress& home = addresses.front();
    ASSERT_TRUE(home.plays);
    std::mt19937 random(20240613);

    // The warm-up brings every path of the engine into use, so that what it keeps for
    // good (decoders, the video and audio outputs) is in the first reading.
    soak(player, addresses, 60, home, random);
    if (HasFatalFailure()) return;
    const ProcessMemory before = processMemory();

    const int switches = switchesWanted();
    soak(player, addresses, switches, home, random);
    if (HasFatalFailure()) return;
    const ProcessMemory after = processMemory();

    std::cout << "soak of " << switches << " switches: after the warm-up " << before << "; after the soak " << after
              << std::endl;
    RecordProperty("switches", switches);
    RecordProperty("rss_kb_before", static_cast<int>(before.rssKb));
    RecordProperty("rss_kb_after", static_cast<int>(after.rssKb));
    RecordProperty("pss_kb_before", static_cast<int>(before.pssKb));
    RecordProperty("pss_kb_after", static_cast<int>(after.pssKb));
    ASSERT_GT(before.rssKb, 0) << "/proc/self/smaps_rollup could not be read";
    EXPECT_LE(after.threads, before.threads + kThreadAllowance);
    EXPECT_LE(after.heapKb - before.heapKb, kHeapAllowanceKb);
    const std::string caveat = residentSizeCaveat();
    if (caveat.empty())
        EXPECT_LE(after.rssKb - before.rssKb, kResidentAllowanceKb);
    else
        std::cout << "resident size not checked: " << caveat << std::endl;
}

}  // namespace
}  // namespace lumeq::test
