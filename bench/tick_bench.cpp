// The work the player window's timer does eight times a second for the whole
// run (the marquee's tick and the follow step), and the channel pick on a long
// location. "after" runs that many ticks first (100000 is three and a half
// hours of playing): the time of a tick must not grow with them.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "channels/channel_pick.h"
#include "channels/follow_step.h"
#include "playback/marquee.h"
#include "support/fake_media_player.h"
#include "support/fake_window_platform.h"
#include "ui/twips_window.h"

namespace {

using lumeq::test::FakeMediaPlayer;
using lumeq::test::FakeWindowPlatform;

// The marquee's part of a tick, `after` ticks in, with the engine giving `name`.
void marqueeTicks(benchmark::State& state, const std::optional<std::string>& name, int64_t after) {
    lumeq::Module1 m;
    m.marquee_text = std::u32string(33, U' ') + U"Label1";
    lumeq::LabelControl label;
    FakeMediaPlayer media;
    media.setName(name);
    lumeq::Marquee marquee(m, label, media);
    const auto tick = [&] {
        marquee.scroll();
        marquee.checkName();
    };
    for (int64_t i = 0; i < after; ++i) tick();
    for (auto _ : state) {
        tick();
        benchmark::DoNotOptimize(label.text());
    }
}

// Scrolling a media name of `name` characters.
void marqueeTick(benchmark::State& state) {
    marqueeTicks(state, std::string(static_cast<size_t>(state.range(0)), 'x'), state.range(1));
}
BENCHMARK(marqueeTick)->ArgNames({"name", "after"})->ArgsProduct({{24, 200}, {0, 100000}});

// Nothing playing: the engine gives no name and the banner stays.
void marqueeIdleTick(benchmark::State& state) { marqueeTicks(state, std::nullopt, state.range(0)); }
BENCHMARK(marqueeIdleTick)->ArgName("after")->Arg(0)->Arg(100000);

// The follow step while the player window moves one pixel a tick.
void followStep(benchmark::State& state) {
    lumeq::Module1 m;
    FakeWindowPlatform playerPlatform;
    FakeWindowPlatform listPlatform;
    lumeq::TwipsWindow player(playerPlatform, 4600, 4350);
    lumeq::TwipsWindow list(listPlatform, 4600, 4350);
    int x = 0;
    const auto tick = [&] {
        playerPlatform.move(QPointF(100 + (++x % 500), 80));
        lumeq::tasi(m, player, list);
    };
    for (int64_t i = 0; i < state.range(0); ++i) tick();
    for (auto _ : state) {
        tick();
        benchmark::DoNotOptimize(m.last_left);
    }
}
BENCHMARK(followStep)->ArgName("after")->Arg(0)->Arg(100000);

std::string location(size_t length, char last) {
    std::string url = "http://127.0.0.1:8470/livetv/list1.php#http://127.0.0.1:8470/live/";
    url.resize(length - 1, 'a');
    return url + last;
}

// A new location each time: stored and cut after its "#".
void channelPick(benchmark::State& state) {
    lumeq::Module1 m;
    const std::string one = location(static_cast<size_t>(state.range(0)), '1');
    const std::string two = location(static_cast<size_t>(state.range(0)), '2');
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(lumeq::pickChannel(m, flip ? one : two));
    }
}
BENCHMARK(channelPick)->ArgName("bytes")->Arg(256)->Arg(64 * 1024);

// The same location again, as on every status-text change of the list pane.
void channelPickUnchanged(benchmark::State& state) {
    lumeq::Module1 m;
    const std::string same = location(static_cast<size_t>(state.range(0)), '1');
    lumeq::pickChannel(m, same);
    for (auto _ : state) benchmark::DoNotOptimize(lumeq::pickChannel(m, same));
}
BENCHMARK(channelPickUnchanged)->ArgName("bytes")->Arg(256)->Arg(64 * 1024);

}  // namespace

BENCHMARK_MAIN();
