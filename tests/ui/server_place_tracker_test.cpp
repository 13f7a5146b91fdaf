// What the server's events tell of a window's place: exactly when they are on the
// root window (a window manager's synthetic ones, or a window without a frame);
// nothing certain after a move relative to a frame or of the frame itself, until
// the server is asked again.
#include "ui/server_place_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace lumeq {
namespace {

constexpr XWindowId kWindow = 0x1c00007;
constexpr XWindowId kFrame = 0x0a00031;
constexpr XWindowId kOther = 0x1e00003;
const QPoint kAsked(100, 50);
const QSize kAskedSize(307, 290);

ConfigureNotice configure(XWindowId window, bool synthetic, QPoint place, QSize size = kAskedSize, int border = 0) {
    return {window, synthetic, place, size, border};
}

struct EventCase {
    const char* name;
    // The window's parent is the root (no window manager's frame), or the frame.
    bool framed;
    std::function<void(ServerPlaceTracker&)> events;
    std::optional<QPoint> place;
    std::optional<QSize> size;
};

class ServerPlaceEvents : public testing::TestWithParam<EventCase> {};

TEST_P(ServerPlaceEvents, KeepWhatTheyTellExactlyAndForgetWhatTheyLeaveOpen) {
    ServerPlaceTracker tracker(kWindow);
    tracker.ancestorsFound(GetParam().framed ? std::vector<XWindowId>{kFrame} : std::vector<XWindowId>{});
    tracker.toldByServer(kAsked, kAskedSize);
    GetParam().events(tracker);
    EXPECT_EQ(tracker.place(), GetParam().place);
    EXPECT_EQ(tracker.size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ServerPlaceEvents,
    testing::Values(EventCase{"WindowManagersMoveOnTheRoot", true,
                              [](ServerPlaceTracker& told) {
                                  told.configured(configure(kWindow, true, {640, 480}, kAskedSize, 2));
                              },
                              QPoint(642, 482), kAskedSize},
                    EventCase{"RealMoveOfAWindowWithoutFrame", false,
                              [](ServerPlaceTracker& told) {
                                  told.configured(configure(kWindow, false, {-30, 7}));
                              },
                              QPoint(-30, 7), kAskedSize},
                    EventCase{"RealResizeInsideTheFrame", true,
                              [](ServerPlaceTracker& told) {
                                  told.configured(configure(kWindow, false, {0, 0}, {460, 435}));
                              },
                              std::nullopt, QSize(460, 435)},
                    EventCase{"TheFrameMoved", true,
                              [](ServerPlaceTracker& told) {
                                  told.configured(configure(kFrame, false, {300, 200}));
                              },
                              std::nullopt, kAskedSize},
                    EventCase{"FrameMovedThenTheWindowManagerTold", true,
                              [](ServerPlaceTracker& told) {
                                  told.configured(configure(kFrame, false, {299, 180}));
                                  told.configured(configure(kWindow, true, {300, 200}));
                              },
                              QPoint(300, 200), kAskedSize},
                    EventCase{"ToldThenTheFrameMovedAgain", true,
                              [](ServerPlaceTracker& told) {
                                  told.configured(configure(kWindow, true, {300, 200}));
                                  told.configured(configure(kFrame, false, {310, 190}));
                              },
                              std::nullopt, kAskedSize},
                    EventCase{"AnotherWindowMoved", true,
                              [](ServerPlaceTracker& told) {
                                  told.configured(configure(kOther, true, {5, 5}));
                              },
                              kAsked, kAskedSize},
                    EventCase{"AnotherWindowReparented", true,
                              [](ServerPlaceTracker& told) { told.reparented(kOther); }, kAsked, kAskedSize},
                    EventCase{"AnotherWindowMapped", true, [](ServerPlaceTracker& told) { told.mapped(kOther); },
                              kAsked, kAskedSize},
                    EventCase{"MappedAgain", true, [](ServerPlaceTracker& told) { told.mapped(kWindow); }, std::nullopt,
                              std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// A new parent: the window manager took the window into a frame (or let it go);
// until the server says which windows lie between it and the root, a real
// configure is relative to an unknown place and a frame's move goes unnoticed.
TEST(ServerPlaceReparent, ForgetsTheFramesUntilTheServerNamesThemAgain) {
    for (const XWindowId reparented : {kWindow, kFrame}) {
        ServerPlaceTracker tracker(kWindow);
        tracker.ancestorsFound({kFrame});
        tracker.toldByServer(kAsked, kAskedSize);
        tracker.reparented(reparented);
        EXPECT_EQ(tracker.ancestors(), std::nullopt);
        EXPECT_EQ(tracker.place(), std::nullopt);

        tracker.configured(configure(kWindow, true, {40, 30}));
        EXPECT_EQ(tracker.place(), std::nullopt) << "told on the root, but the new frame's moves would go unseen";
        tracker.configured(configure(kWindow, false, {0, 0}));
        tracker.ancestorsFound({kFrame});
        EXPECT_EQ(tracker.place(), std::nullopt) << "a real configure relative to a parent not known";

        tracker.ancestorsFound({});
        tracker.configured(configure(kWindow, false, {12, 34}));
        EXPECT_EQ(tracker.place(), QPoint(12, 34)) << "now on the root";
    }
}

}  // namespace
}  // namespace lumeq
