// The real window layer on the test display (Xvfb with openbox): the list window
// follows every way the player window is moved to the server's pixel, the window
// manager's moves and the title drag alike, and a tick that finds nothing moved
// sends the X server nothing at all.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

#include "channels/follow_step.h"
#include "desktop/qt_window_platform.h"
#include "support/x11_tools.h"
#include "ui/control_binding.h"
#include "ui/title_drag.h"
#include "ui/twips_window.h"

namespace lumeq {
namespace {

using test::runTool;
using test::waitUntil;

xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

// The test's own look at the server: where the window's inside is on the screen.
QPoint serverPlace(const QWidget& window) {
    xcb_connection_t* c = connection();
    const auto cookie = xcb_translate_coordinates(c, static_cast<xcb_window_t>(window.winId()), root(), 0, 0);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(c, cookie, nullptr), &std::free);
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
}

// The number of requests this program has sent the X server so far: each request
// takes the next sequence number, this one's included.
unsigned int requestsSoFar() {
    const unsigned int sequence = xcb_get_input_focus(connection()).sequence;
    xcb_discard_reply(connection(), sequence);
    return sequence;
}

QString id(const QWidget& window) { return QString::number(window.winId()); }

class FollowOnTheDesktop : public testing::Test {
protected:
    void SetUp() override {
        titleArt->setGeometry(0, 0, 307, 40);
        bindTitleDrag(titleArt, drag);
        player.setLeft(120 * kTwipsPerPixel);
        player.setTop(100 * kTwipsPerPixel);
        playerPlatform.setVisible(true);
        list.setLeft(player.right());
        list.setTop(player.top());
        listPlatform.setVisible(true);
        ASSERT_TRUE(waitUntil([&] {
            return playerPlatform.positionConfirmed() && listPlatform.positionConfirmed() &&
                   serverPlace(playerWidget) == QPoint(120, 100) && serverPlace(listWidget) == QPoint(427, 100);
        })) << "the two windows never stood docked where they were put";
        m.last_left = player.left();
        m.last_top = player.top();
        // The player window's tick, as the program has it.
        ticks.setInterval(125);
        QObject::connect(&ticks, &QTimer::timeout, [this] {
            tasi(m, player, list);
            ++tickCount;
        });
        ticks.start();
    }

    // Ends a move left unfinished, the test's passed or not.
    void TearDown() override {
        runTool("xdotool", {"mouseup", "1"});
        runTool("xdotool", {"key", "Return"});
    }

    void waitForTicks(int count) {
        const int until = tickCount + count;
        ASSERT_TRUE(waitUntil([&] { return tickCount >= until; }));
    }

    // The player window has moved and the list window has gone the same way, and
    // is still there some ticks later.
    void expectFollowed(QPoint playerStart = {120, 100}, QPoint listStart = {427, 100}) {
        auto followed = [&] {
            const QPoint moved = serverPlace(playerWidget) - playerStart;
            return !moved.isNull() && serverPlace(listWidget) - listStart == moved;
        };
        EXPECT_TRUE(waitUntil(followed)) << "player at " << serverPlace(playerWidget).x() << ", "
                                         << serverPlace(playerWidget).y() << "; list at "
                                         << serverPlace(listWidget).x() << ", " << serverPlace(listWidget).y();
        waitForTicks(4);
        EXPECT_EQ(serverPlace(listWidget) - listStart, serverPlace(playerWidget) - playerStart);
    }

    QWidget playerWidget{nullptr, Qt::FramelessWindowHint};
    QWidget listWidget{nullptr, Qt::Window | Qt::FramelessWindowHint};
    ImageWidget* titleArt = new ImageWidget(&playerWidget, ImageWidget::Fit::Stretch);
    QtWindowPlatform playerPlatform{playerWidget};
    QtWindowPlatform listPlatform{listWidget};
    TwipsWindow player{playerPlatform, 4600, 4350};
    TwipsWindow list{listPlatform, 4600, 4350};
    TitleDrag drag{playerPlatform};
    Module1 m;
    QTimer ticks;
    int tickCount = 0;
};

struct MoveCase {
    const char* name;
    std::function<void(const QWidget& player)> move;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class EveryMove : public FollowOnTheDesktop, public testing::WithParamInterface<MoveCase> {};

TEST_P(EveryMove, TheListWindowGoesThePlayerWindowsWayToThePixel) {
    GetParam().move(playerWidget);
    expectFollowed();
}

INSTANTIATE_TEST_SUITE_P(
    Moves, EveryMove,
    testing::Values(
        MoveCase{"AskedOfTheWindowManager",
                 [](const QWidget& w) { runTool("wmctrl", {"-i", "-r", id(w), "-e", "0,301,263,-1,-1"}); }},
        MoveCase{"AskedByAnotherProgram",
                 [](const QWidget& w) { runTool("xdotool", {"windowmove", id(w), "77", "431"}); }},
        MoveCase{"ByTheKeyboard",
                 [](const QWidget& w) {
                     test::startKeyboardMove(id(w));
                     // Still moving: the window manager may tell the window only at the end.
                     runTool("xdotool", {"key", "--delay", "50", "Right", "Right", "Right", "Down", "Down"});
                 }},
        MoveCase{"ByTheTitleArt",
                 [](const QWidget& w) {
                     runTool("xdotool", {"mousemove", "--window", id(w), "150", "20"});
                     runTool("xdotool", {"mousedown", "1"});
                     // The button stays down, as above.
                     for (int step = 0; step < 5; ++step) runTool("xdotool", {"mousemove_relative", "--", "21", "-9"});
                 }}),
    [](const auto& test) { return std::string(test.param.name); });

// Between moves the tick reads what the server's events left: no request, no
// round trip, however many ticks pass; after a move as at the start.
TEST_F(FollowOnTheDesktop, AnIdleTickSendsTheServerNothing) {
    for (const char* x : {"260", "40"}) {
        waitForTicks(2);
        const unsigned int before = requestsSoFar();
        waitForTicks(16);
        EXPECT_EQ(requestsSoFar() - before, 1u) << "requests besides the count's own, before the move to x " << x;
        const QPoint playerFrom = serverPlace(playerWidget), listFrom = serverPlace(listWidget);
        runTool("xdotool", {"windowmove", id(playerWidget), x, "150"});
        expectFollowed(playerFrom, listFrom);
    }
}

}  // namespace
}  // namespace lumeq
