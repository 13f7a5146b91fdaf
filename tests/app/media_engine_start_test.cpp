// When start-up makes the media engine, over a fake engine: never before both
// windows painted; then at once without a list page, else a moment after the
// list's first load has ended (its panes paint first), as soon as an address was
// sent (a pick never waits for the list) or once the latest has passed; and once
// only. An address sent before plays on the engine.
#include <gtest/gtest.h>

#include <QTest>

#include "app/media_engine_start.h"
#include "support/fake_media_player.h"

namespace lumeq {
namespace {

using namespace std::chrono_literals;

const std::string kStream = "http://127.0.0.1:8470/kanal1/index.m3u8";

enum Step { PaintedWithList, PaintedWithoutList, ListLoadEnded, AddressSent, Pause };

// The rule between the engine's stand-in and a fake engine.
struct Start {
    explicit Start(MediaEngineStart::Waits waits = {.paint = 150ms, .latest = 1min})
        : rule(late, [this] { make(); }, waits) {}

    void make() {
        ++makes;
        late.attach(engine);
    }
    void run(Step step) {
        switch (step) {
        case PaintedWithList: return rule.windowsPainted(true);
        case PaintedWithoutList: return rule.windowsPainted(false);
        case ListLoadEnded: return rule.listLoadEnded();
        case AddressSent: return late.setUrl(kStream);
        case Pause: return QTest::qWait(600);  // far past the wait for the panes' paint
        }
    }

    LateMediaPlayer late;
    test::FakeMediaPlayer engine;
    int makes = 0;
    MediaEngineStart rule;
};

TEST(MediaEngineStart, MadeOnceWhenThePaintedWindowsNoLongerWaitForTheList) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> made;  // after each step
    };
    const std::vector<Case> cases{
        {"no list page", {PaintedWithoutList}, {true}},
        {"list load ended (panes shown or failure layout)", {PaintedWithList, ListLoadEnded, Pause},
         {false, false, true}},
        {"pick before the list has loaded", {PaintedWithList, AddressSent, ListLoadEnded, Pause},
         {false, true, true, true}},
        {"pick while the panes paint", {PaintedWithList, ListLoadEnded, AddressSent}, {false, false, true}},
        {"address before the paint", {AddressSent, PaintedWithList, ListLoadEnded}, {false, true, true}},
        {"list ended before the paint", {ListLoadEnded, Pause, PaintedWithList}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start start;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            start.run(c.steps[i]);
            QCoreApplication::processEvents();  // an address is taken in after its event
            EXPECT_EQ(start.rule.made(), c.made[i]) << "after step " << i;
        }
        EXPECT_EQ(start.makes, 1);
    }
}

TEST(MediaEngineStart, AnAddressSentBeforeTheEngineMakesItAfterItsEventAndPlaysOnIt) {
    Start start;
    start.run(PaintedWithList);
    start.late.setUrl(kStream);
    EXPECT_FALSE(start.rule.made()) << "made inside the event that sent the address";
    EXPECT_TRUE(QTest::qWaitFor([&] { return start.rule.made(); }));
    EXPECT_EQ(start.engine.url, kStream);
}

TEST(MediaEngineStart, TheLatestCountsFromThePaintAndMakesItWhenTheListNeverAnswers) {
    Start start({.paint = 20ms, .latest = 50ms});
    QTest::qWait(200);
    EXPECT_FALSE(start.rule.made()) << "the windows have not painted";
    start.run(PaintedWithList);
    EXPECT_FALSE(start.rule.made());
    EXPECT_TRUE(QTest::qWaitFor([&] { return start.rule.made(); }));
    start.run(ListLoadEnded);
    EXPECT_EQ(start.makes, 1);
}

}  // namespace
}  // namespace lumeq
