// The tracks menu on the real program, at scale 1, 1.5 and 2: a right-click on
// the picture near the bottom bar opens it without covering any of the skin's
// buttons, the keyboard moves through it and chooses, and Escape closes it. The
// stream (two sound tracks, two subtitle tracks) is made with ffmpeg and, with a
// list page that is one big link to it, served on the service host's port (run
// under the ports lock). The shots are saved for a look.
#include <gtest/gtest.h>

#include <QUrl>
#include <memory>
#include <optional>

#include "desktop.h"
#include "running_player.h"
#include "screen_scale.h"
#include "skin_reading.h"
#include "support/loopback_http_server.h"
#include "support/test_streams.h"
#include "support/x11_tools.h"
#include "ui/addresses.h"

namespace lumeq::test {
namespace {

constexpr auto kStreamLimit = std::chrono::seconds(60);
const QColor kPicture(0x80, 0x80, 0x80);
const QColor kLinkBlue(0, 0, 255);
const Spot kButtons[] = {kPlay,  kStop,       kVolumeDown, kVolumeUp, kMute,     kInfo,
                         kHelp,  kFullScreen, kOnTop,      kList,     kMinimise, kClose};
// Over the picture, close above the bottom bar's right-hand buttons.
constexpr QPoint kClick{250, 245};

void key(const char* name) { runTool("xdotool", {"key", name}); }

// The screen's pixels that differ between the two, leaving out the scrolling
// title line; empty when none do.
QRect changed(const QImage& before, const QImage& after, const QRect& titleLine) {
    QRect box;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !titleLine.contains(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

class TrackMenu : public testing::TestWithParam<ScaleCase> {
protected:
    static void SetUpTestSuite() {
        streams_ = std::make_unique<TestStreams>();
        if (!streams_->makeTracksClip("iki-dil.mkv", 300, kPicture)) {
            error_ = streams_->error();
            return;
        }
        const QString address =
            QStringLiteral("http://127.0.0.1:%1/iki-dil.mkv").arg(QUrl(serviceHost()).port());
        const QByteArray list = "<!doctype html><html><body style=\"margin:0\"><a href=\"#" + address.toUtf8() +
                                "\" style=\"display:block;height:100vh;background:#0000ff\">iki dil</a></body></html>";
        const QString listPath = QUrl(listPage()).path();
        site_ = std::make_unique<LoopbackHttpServer>(streams_->root(), quint16(QUrl(serviceHost()).port()));
        site_->setHook([=](const QString& path) -> std::optional<HttpReply> {
            if (path == listPath) return HttpReply{200, "text/html; charset=utf-8", list, {}};
            if (path.endsWith(".mkv")) return std::nullopt;
            return HttpReply{200, "text/html; charset=utf-8", "<!doctype html><html></html>", {}};
        });
        if (site_->port() == 0) error_ = "the service host's port is taken";
    }
    static void TearDownTestSuite() {
        site_.reset();
        streams_.reset();
    }

    double ratio() const { return GetParam().ratio; }
    QRect onScreen(const Spot& spot) const {
        const QRect inside = spot.inside();
        return {program.playerGeometry().topLeft() + serverPixels(inside.topLeft(), ratio()),
                QSize(serverPixels(inside.width(), ratio()), serverPixels(inside.height(), ratio()))};
    }
    void shot(const QString& what) const {
        grabScreen().save(QStringLiteral(LUMEQ_E2E_SHOTS "/e2e-track-menu-%1-%2.png").arg(GetParam().name, what));
    }

    // Picks the stream in the list and waits for its picture.
    bool playTheStream() {
        const QRect list = program.listGeometry();
        const QRect inList(list.width() / 4, list.height() / 2, list.width() / 2, 20);
        if (!waitUntil([&] { return pixelsNear(program.listShot(), inList, kLinkBlue, 40) > 100; }, kStreamLimit))
            return false;
        clickOn(program.listWindow(), inList.center());
        program.parkPointer();
        const QRect video(serverPixels(kVideoArea.topLeft(), ratio()),
                          QSize(serverPixels(kVideoArea.width(), ratio()), serverPixels(kVideoArea.height(), ratio())));
        return waitUntil([&] { return pixelsNear(program.playerShot(), video, kPicture, 30) > video.width() * 20; },
                         kStreamLimit);
    }

    // Right-clicks the picture and waits for the menu; what changed on the screen.
    QRect openMenu(const QImage& before) {
        clickOn(program.playerWindow(), serverPixels(kClick, ratio()), kRightButton);
        QRect menu;
        waitUntil([&] { return (menu = changed(before, grabScreen(), onScreen(kTitleLine))).width() > 40; });
        return menu;
    }

    ScaledScreen screen{GetParam()};
    RunningPlayer program{screen.environment(), ratio()};
    static inline QString error_;

private:
    static inline std::unique_ptr<TestStreams> streams_;
    static inline std::unique_ptr<LoopbackHttpServer> site_;
};

TEST_P(TrackMenu, OpensClearOfTheButtonsAndTheKeyboardChoosesAndClosesIt) {
    ASSERT_TRUE(error_.isEmpty()) << error_.toStdString();
    ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
    ASSERT_TRUE(playTheStream()) << "the stream's picture never showed";
    const QImage before = grabScreen();

    const QRect menu = openMenu(before);
    shot("open");
    ASSERT_GT(menu.width(), 40) << "no menu showed";
    EXPECT_GT(menu.height(), 5 * 12 * ratio()) << "two headings, four tracks and Kapalı";
    for (const Spot& button : kButtons)
        EXPECT_FALSE(menu.intersects(onScreen(button)))
            << "the menu at " << testing::PrintToString(menu) << " covers the button at "
            << testing::PrintToString(onScreen(button));
    const QImage firstLook = grabScreen().copy(menu);

    // The first entry is the sound track the program started with; the second the other one.
    key("Down");
    key("Down");
    key("Return");
    EXPECT_TRUE(waitUntil([&] { return changed(before, grabScreen(), onScreen(kTitleLine)).isEmpty(); }))
        << "the menu stayed after a choice";
    const QRect again = openMenu(before);
    shot("after-a-choice");
    EXPECT_EQ(again, menu);
    EXPECT_NE(grabScreen().copy(again), firstLook) << "the mark did not move to the track chosen";

    key("Escape");
    EXPECT_TRUE(waitUntil([&] { return changed(before, grabScreen(), onScreen(kTitleLine)).isEmpty(); }))
        << "Escape left the menu open";
}

INSTANTIATE_TEST_SUITE_P(Scales, TrackMenu,
                         testing::Values(ScaleCase{"Scale1", 0, nullptr, 1.0},
                                         ScaleCase{"ScaleFactor1_5", 0, "1.5", 1.5},
                                         ScaleCase{"ScaleFactor2", 0, "2", 2.0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lumeq::test
