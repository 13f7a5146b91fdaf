// Streams that misbehave, played by the whole program as it runs: libmpv, the
// list window's Qt WebEngine page, real windows. Each fault is picked with a
// click on its link in the list page; while it plays out, the largest gap
// between two ticks of the player window's 125 ms timer is measured (the UI
// thread must never wait for the engine), the player must reach the state
// the fault calls for, and the buttons must still answer afterwards.
//
// Run alone (it serves the list page on the service host's port):
//   flock /tmp/lumeq-ports.lock scripts/with-display.sh env QTWEBENGINE_DISABLE_SANDBOX=1
//     QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu build/tests/stream_faults/stream_faults_test
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "app/player_application.h"
#include "channels/qt_list_window.h"
#include "fault_channels.h"
#include "playback/video_view.h"
#include "stream_rules/media_name.h"
#include "support/skin_click.h"
#include "support/tick_gaps.h"
#include "support/x11_tools.h"
#include "web_panes/qt_web_panes.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLargestGap = 250ms;

// One stage of a fault: what the test does to the server, then the state the
// player must reach by itself, and how long it must then keep it.
struct Step {
    std::function<void(StreamFaultServer&)> act;
    int state;
    std::chrono::milliseconds keep = 0ms;
};

struct FaultCase {
    const char* title;
    std::function<std::string(FaultChannels&)> address;
    std::vector<Step> steps;
    // Also to hold once the steps are done.
    std::function<bool(PlayerApplication&)> also;
};

void nothing(StreamFaultServer&) {}

const std::vector<FaultCase> kFaults = {
    {"refuses the connection", [](FaultChannels& c) { return c.server().refusedUrl(); }, {{nothing, Ready}}},
    {"answers 404", [](FaultChannels& c) { return c.server().statusUrl(404); }, {{nothing, Ready}}},
    {"answers 500", [](FaultChannels& c) { return c.server().statusUrl(500); }, {{nothing, Ready}}},
    {"sends headers, then stalls", [](FaultChannels& c) { return c.server().stallingUrl(); },
     {{nothing, Ready}}},
    {"drips a byte a second", [](FaultChannels& c) { return c.drippingUrl(); }, {{nothing, Ready}}},
    {"sends random bytes as video", [](FaultChannels& c) { return c.server().noiseUrl(); },
     {{nothing, Ready}}},
    {"drops a live stream in the middle", [](FaultChannels& c) { return c.liveClipUrl(); },
     {{nothing, Playing},
      {[](StreamFaultServer& s) { s.dropLiveConnections(); }, Reconnecting},
      {nothing, Playing}}},
    {"dies during a live stream, back 3 s later", [](FaultChannels& c) { return c.liveClipUrl(2); },
     {{nothing, Playing},
      {[](StreamFaultServer& s) { s.setDown(true); }, Reconnecting, 3s},
      {[](StreamFaultServer& s) { s.setDown(false); }, Playing}}},
    {"live HLS whose segments start to 404", [](FaultChannels& c) { return c.hlsUrl(); },
     {{nothing, Playing},
      {[](StreamFaultServer& s) { s.setSegmentsMissing(true); }, Reconnecting},
      {[](StreamFaultServer& s) { s.setSegmentsMissing(false); }, Playing}}},
    {"sends a 1 MB title", [](FaultChannels& c) { return c.hugeTitleUrl(); },
     {{nothing, Playing, 2s}},
     // The title line scrolls the start of it.
     [](PlayerApplication& p) {
         return text(p.shared().last_title).size() == kMaxNameLetters &&
                p.form1().Label1.text().contains(QStringLiteral("Çok_uzun"));
     }},
};

std::string stateName(int state) {
    switch (state) {
    case Stopped: return "1 stopped";
    case Playing: return "3 playing";
    case Ready: return "10 failed";
    case Reconnecting: return "11 reconnecting";
    default: return std::to_string(state);
    }
}

class StreamFaults : public testing::TestWithParam<std::size_t> {
protected:
    static void SetUpTestSuite() {
        channels_ = new FaultChannels;
        if (!channels_->ready()) return;
        std::vector<std::string> addresses;
        for (const FaultCase& fault : kFaults) addresses.push_back(fault.address(*channels_));
        if (!channels_->publishList(addresses)) return;
        webPanes_ = new QtWebPanesMaker;
        player_ = new PlayerApplication(*webPanes_);
        if (!player_->start()) return;
        QtListWindow* list = player_->listWindow();
        listShown_ = list && waitUntil([&] { return list->form2().Picture1.visible(); }, 60s);
    }

    static void TearDownTestSuite() {
        delete player_;
        delete webPanes_;
        delete channels_;
        player_ = nullptr;
        webPanes_ = nullptr;
        channels_ = nullptr;
        std::cout << "\n| fault | state afterwards | largest UI gap (held up by the program) | on the clock |\n"
                  << "|---|---|---|---|\n"
                  << table_.str();
    }

    void SetUp() override {
        ASSERT_TRUE(channels_->ready()) << channels_->error().toStdString();
        ASSERT_NE(player_, nullptr) << "the list page's port is taken, or the player did not start";
        ASSERT_TRUE(listShown_) << "the list page was never shown";
    }

    int state() const { return player_->form1().media().playState(); }

    // The message over the video.
    QString videoMessage() const {
        return player_->view().findChild<VideoView*>()->message();
    }

    // A click on the channel's link in the list page.
    bool pick(std::size_t index) {
        std::optional<bool> clicked;
        webPanes_->made()->list().page()->runJavaScript(
            QStringLiteral("(() => { const a = document.getElementById('%1'); if (!a) return false; "
                           "a.click(); return true; })()")
                .arg(FaultChannels::linkId(index)),
            [&](const QVariant& result) { clicked = result.toBool(); });
        return waitUntil([&] { return clicked.has_value(); }, 20s) && *clicked;
    }

    // Every button that drives the engine: stop, the volume steps, mute, play.
    void expectButtonsAnswer() {
        Form1& form = player_->form1();
        clickSkinControl(player_->view(), form.buton_stop);
        EXPECT_EQ(state(), Stopped) << "stop";
        const double gauge = form.ses_gosterge.width();
        clickSkinControl(player_->view(), form.buton_eksi);
        EXPECT_LT(form.ses_gosterge.width(), gauge) << "volume down";
        clickSkinControl(player_->view(), form.buton_arti);
        EXPECT_DOUBLE_EQ(form.ses_gosterge.width(), gauge) << "volume up";
        clickSkinControl(player_->view(), form.buton_mute);
        EXPECT_EQ(form.media().mute(), -1) << "mute";
        clickSkinControl(player_->view(), form.buton_mute);
        EXPECT_EQ(form.media().mute(), 0) << "sound back";
        clickSkinControl(player_->view(), form.buton_play);
        EXPECT_EQ(state(), Transitioning) << "play opens the address again";
        clickSkinControl(player_->view(), form.buton_stop);
        EXPECT_EQ(state(), Stopped);
    }

    static FaultChannels* channels_;
    static QtWebPanesMaker* webPanes_;
    static PlayerApplication* player_;
    static bool listShown_;
    static std::ostringstream table_;
};

FaultChannels* StreamFaults::channels_ = nullptr;
QtWebPanesMaker* StreamFaults::webPanes_ = nullptr;
PlayerApplication* StreamFaults::player_ = nullptr;
bool StreamFaults::listShown_ = false;
std::ostringstream StreamFaults::table_;

TEST_P(StreamFaults, PlaysOutWithoutHoldingUpTheWindowAndLeavesThePlayerInItsState) {
    const FaultCase& fault = kFaults[GetParam()];
    TickGaps gaps(player_->view().timer1());
    gaps.restart();

    std::vector<int> states;
    QObject context;
    QObject::connect(&player_->form1().media(), &MediaPlayer::playStateChange, &context,
                     [&](int s) { states.push_back(s); });

    ASSERT_TRUE(pick(GetParam())) << "no link for the channel";
    for (const Step& step : fault.steps) {
        step.act(channels_->server());
        ASSERT_TRUE(waitUntil([&] { return state() == step.state; }, 60s))
            << "expected state " << step.state << ", still " << state();
        if (step.state == Reconnecting) {
            EXPECT_EQ(videoMessage(), "Yeniden bağlanıyor...");
        }
        if (step.keep > 0ms) {
            EXPECT_FALSE(waitUntil([&] { return state() != step.state; }, step.keep))
                << "left state " << step.state << " for " << state();
        }
    }
    if (fault.also) {
        EXPECT_TRUE(waitUntil([&] { return fault.also(*player_); }, 30s));
    }
    const int reached = state();
    if (reached == Ready) {
        // Never opened: failed at once, without retries.
        EXPECT_EQ(videoMessage(), "Yayın açılamadı");
        EXPECT_EQ(std::count(states.begin(), states.end(), Reconnecting), 0);
        EXPECT_EQ(std::count(states.begin(), states.end(), Playing), 0);
    }
    expectButtonsAnswer();

    // What the program held its thread up for counts: the machine may be busy
    // with other work, whose share of the time shows only on the clock.
    const auto heldUp = gaps.largestHeldUp();
    const auto onTheClock = gaps.largest();
    table_ << "| " << fault.title << " | " << stateName(reached) << " | " << heldUp.count() << " ms | "
           << onTheClock.count() << " ms |\n";
    std::cout << "[ fault    ] " << fault.title << ": " << stateName(reached) << ", largest UI gap "
              << heldUp.count() << " ms held up by the program, " << onTheClock.count() << " ms on the clock, "
              << gaps.ticks() << " ticks\n";
    RecordProperty("largest_ui_gap_ms", std::to_string(heldUp.count()));
    EXPECT_LE(heldUp, kLargestGap);
}

INSTANTIATE_TEST_SUITE_P(Faults, StreamFaults, testing::Range<std::size_t>(0, kFaults.size()),
                         [](const testing::TestParamInfo<std::size_t>& test) {
                             std::string name;
                             for (const char c : std::string(kFaults[test.param].title))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
}  // namespace lumeq::test
