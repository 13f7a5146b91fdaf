// The picture as the real program shows it: fitted and centred in the part of
// the video area the bottom bar leaves showing (rows 35 to H - 35), at the start
// size and after a grip step, and on the whole screen in full screen. Each stream
// is made with ffmpeg at test time: a grey picture with a red band over its top
// rows and a green one over its bottom rows, so the screen tells where its edges
// landed. The list page, with a link to each stream, and the streams are served
// on the service host's port (run under the ports lock).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <memory>
#include <optional>

#include "desktop.h"
#include "running_player.h"
#include "skin_reading.h"
#include "support/loopback_http_server.h"
#include "support/x11_tools.h"
#include "ui/addresses.h"

namespace lumeq::test {
namespace {

constexpr auto kStreamLimit = std::chrono::seconds(60);
// What the bottom bar and the title art leave of the video area: rows 35 to
// H - 35, columns 3 to W - 4.
constexpr int kVideoLeft = 3, kVideoTop = 35, kBarHeight = 34;
// The grip (Image2) stands 20 pixels from the window's right and bottom edges.
constexpr QPoint kGripFromEnd{13, 13};
constexpr QPoint kGripTravel{40, 60};
// Each link is a block of this height at the top of the list pane, which starts
// 24 rows into the list window.
constexpr int kLinkHeight = 100, kPaneTop = 24;
const QColor kLinkBlue(0, 0, 255);

struct Stream {
    const char* name;
    int width, height;
};

const Stream kStreams[] = {{"FourByThree", 320, 240}, {"SixteenByNine", 320, 180}};

QString fileOf(const Stream& s) { return QStringLiteral("%1.ts").arg(s.name); }

// Ten minutes, so it plays throughout the test; a still picture keeps it small.
bool makeStream(const QString& folder, const Stream& s, QString* error) {
    const int band = s.height / 8;
    const QString picture = QStringLiteral("color=c=0x808080:s=%1x%2:r=10").arg(s.width).arg(s.height);
    const QString marks = QStringLiteral("drawbox=x=0:y=0:w=iw:h=%1:color=0xff0000:t=fill,"
                                         "drawbox=x=0:y=ih-%1:w=iw:h=%1:color=0x00ff00:t=fill")
                              .arg(band);
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i", picture,
                            "-vf", marks, "-t", "600", "-c:v", "libx264", "-preset", "ultrafast", "-g", "10",
                            "-pix_fmt", "yuv420p", QDir(folder).filePath(fileOf(s))});
    if (ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0)
        return true;
    *error = ffmpeg.errorString() + ": " + QString::fromLocal8Bit(ffmpeg.readAll());
    return false;
}

QByteArray html(const QString& body) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">" + body.toUtf8() +
           "</body></html>";
}

// Whether the process has a file whose path holds part mapped.
bool mapsFile(qint64 pid, const char* part) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

bool black(QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40; }
bool red(QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90; }
bool green(QRgb p) { return qGreen(p) > 150 && qRed(p) < 90 && qBlue(p) < 90; }

// Where a picture of the aspect, fitted and centred in the area, has its first
// and its last row.
struct Rows {
    double first, last;
};
Rows fitted(const QRect& area, double aspect) {
    const double height = std::min<double>(area.height(), area.width() / aspect);
    const double top = area.top() + (area.height() - height) / 2;
    return {top, top + height - 1};
}

// What the centre column of the area shows: its first and last rows that are not
// black, and whether they carry the red and the green band.
struct Seen {
    int first = -1, last = -1;
    bool redTop = false, greenBottom = false;
};
Seen seenIn(const QImage& image, const QRect& area) {
    Seen seen;
    const int x = area.center().x();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (black(image.pixel(x, y))) continue;
        if (seen.first < 0) seen.first = y;
        seen.last = y;
    }
    if (seen.first < 0) return seen;
    seen.redTop = red(image.pixel(x, seen.first + 3));
    seen.greenBottom = green(image.pixel(x, seen.last - 3));
    return seen;
}

bool where(const Seen& seen, const Rows& rows) {
    return seen.redTop && seen.greenBottom && std::abs(seen.first - rows.first) <= 2 &&
           std::abs(seen.last - rows.last) <= 2;
}

std::string told(const Seen& seen, const Rows& rows) {
    return "expected rows " + std::to_string(rows.first) + " to " + std::to_string(rows.last) + ", the screen shows " +
           std::to_string(seen.first) + " to " + std::to_string(seen.last) + (seen.redTop ? "" : ", no red top band") +
           (seen.greenBottom ? "" : ", no green bottom band");
}

// The video area the skin leaves showing in a player window of this size.
QRect shownVideoArea(QSize window) {
    return {kVideoLeft, kVideoTop, window.width() - 2 * kVideoLeft, window.height() - kBarHeight - kVideoTop};
}

class PictureFit : public testing::TestWithParam<Stream> {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<QTemporaryDir>();
        for (const Stream& s : kStreams)
            if (!makeStream(folder_->path(), s, &error_)) return;
        QString links;
        for (const Stream& s : kStreams)
            links += QStringLiteral("<a href=\"#%1\" style=\"display:block;height:%2px;background:#0000ff;"
                                    "border-bottom:2px solid white\">%3</a>")
                         .arg(QString::fromStdString(address(s)).toHtmlEscaped())
                         .arg(kLinkHeight - 2)
                         .arg(s.name);
        const QByteArray list = html(links);
        const QByteArray advert = html(QStringLiteral("Reklam"));
        const QString listPath = QUrl(listPage()).path();
        const QString advertPath = QUrl(advertPage()).path();
        site_ = std::make_unique<LoopbackHttpServer>(folder_->path(), quint16(QUrl(serviceHost()).port()));
        site_->setHook([=](const QString& path) -> std::optional<HttpReply> {
            if (path == listPath) return HttpReply{200, "text/html; charset=utf-8", list, {}};
            if (path == advertPath) return HttpReply{200, "text/html; charset=utf-8", advert, {}};
            return std::nullopt;  // the streams
        });
        if (site_->port() == 0) error_ = "the service host's port is taken";
    }
    static void TearDownTestSuite() {
        site_.reset();
        folder_.reset();
    }

    static std::string address(const Stream& s) {
        return "http://127.0.0.1:" + std::to_string(QUrl(serviceHost()).port()) + "/" + fileOf(s).toStdString();
    }

    double aspect() const { return double(GetParam().width) / GetParam().height; }

    void SetUp() override {
        ASSERT_TRUE(error_.isEmpty()) << error_.toStdString();
        ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
    }

    QRect link() const {
        const int index = QString(GetParam().name) == kStreams[0].name ? 0 : 1;
        return {8, kPaneTop + index * kLinkHeight + 10, 200, kLinkHeight - 20};
    }

    bool linkShown() {
        return waitUntil([&] { return pixelsNear(program.listShot(), link(), kLinkBlue, 40) > link().width() * 10; },
                         kStreamLimit);
    }

    bool pick() {
        if (!linkShown()) return false;
        clickOn(program.listWindow(), link().center());
        program.parkPointer();
        return true;
    }

    // Waits for the picture to show where the window's size puts it.
    void expectFittedInWindow(const char* when) {
        const QSize size = program.playerGeometry().size();
        const QRect area = shownVideoArea(size);
        const Rows rows = fitted(area, aspect());
        Seen seen;
        const bool ok = waitUntil([&] { return where(seen = seenIn(program.playerShot(), area), rows); },
                                  kStreamLimit);
        program.saveShot(QStringLiteral("e2e-picture-%1-%2").arg(GetParam().name, when));
        EXPECT_TRUE(ok) << when << ", window " << size.width() << " x " << size.height() << ": "
                        << told(seen, rows);
    }

    // One step of the grip, by kGripTravel; true once the window has taken its new size.
    bool gripStep() {
        const QSize before = program.playerGeometry().size();
        pointerTo(program.playerWindow(), QPoint(before.width(), before.height()) - kGripFromEnd);
        buttonDown(kLeftButton);
        for (int step = 0; step < 4; ++step) pointerBy(kGripTravel / 4);
        buttonUp(kLeftButton);
        program.parkPointer();
        return waitUntil([&] { return program.playerGeometry().size() == before + QSize(40, 60); });
    }

    // The full-screen button stands 85 pixels left of the window's right edge, in the upper row of the bar.
    void clickFullScreen() {
        const QSize size = program.playerGeometry().size();
        clickOn(program.playerWindow(), {size.width() - 85 + 10, size.height() - 29 + 11});
        program.parkPointer();
    }

    // Waits for the picture to show fitted to the whole screen.
    bool fillsTheScreen(Seen* seen) {
        const QRect screen = grabScreen().rect();
        return waitUntil([&] { return where(*seen = seenIn(grabScreen(), screen), fitted(screen, aspect())); },
                         kStreamLimit);
    }

    RunningPlayer program;

private:
    static inline std::unique_ptr<QTemporaryDir> folder_;
    static inline std::unique_ptr<LoopbackHttpServer> site_;
    static inline QString error_;
};

TEST_P(PictureFit, AboveTheBottomBarAtEverySizeAndWholeInFullScreen) {
    ASSERT_TRUE(pick()) << "the list page never showed its links";
    expectFittedInWindow("start");

    ASSERT_TRUE(gripStep()) << "the grip step did not resize the window";
    expectFittedInWindow("grown");

    clickFullScreen();
    Seen seen;
    const bool ok = fillsTheScreen(&seen);
    grabScreen().save(QStringLiteral(LUMEQ_E2E_SHOTS "/e2e-picture-%1-full.png").arg(GetParam().name));
    EXPECT_TRUE(ok) << "full screen: " << told(seen, fitted(grabScreen().rect(), aspect()));
}

INSTANTIATE_TEST_SUITE_P(Streams, PictureFit, testing::ValuesIn(kStreams),
                         [](const auto& test) { return std::string(test.param.name); });

// The picture is drawn into a native window of its own, inside the player window
// where the shown video area is; it stays that one window, and keeps drawing,
// through full screen and back and an always-on-top toggle.
class NativePicture : public PictureFit {
protected:
    // The player window's child window at the shown video area's place, mapped.
    std::optional<ChildWindow> videoWindow() const {
        const QRect area = shownVideoArea(program.playerGeometry().size());
        for (const ChildWindow& child : childWindows(program.playerWindow()))
            if (child.geometry == area && isViewable(child.id)) return child;
        return std::nullopt;
    }
    // Waits until the same video window is back inside the player window.
    void expectSameVideoWindow(const ChildWindow& video, const char* when) {
        std::optional<ChildWindow> now;
        EXPECT_TRUE(waitUntil([&] { return (now = videoWindow()) && now->id == video.id; }))
            << when << ": " << (now ? "another window, " + now->id.toStdString() : "no video window")
            << " inside the player window";
    }
};

TEST_P(NativePicture, InAWindowOfItsOwnThroughFullScreenAndOnTop) {
    // Made with the first stream: none while the engine, once there, has played nothing.
    ASSERT_TRUE(linkShown()) << "the list page never showed its links";
    ASSERT_TRUE(waitUntil([&] { return mapsFile(program.pid(), "/libmpv.so"); }, kStreamLimit))
        << "the media engine was never made";
    EXPECT_FALSE(videoWindow()) << "a video window before anything played";

    ASSERT_TRUE(pick()) << "the list page never showed its links";
    expectFittedInWindow("native-start");
    const std::optional<ChildWindow> video = videoWindow();
    ASSERT_TRUE(video) << "no child window of the player window at the video area";

    // Full screen, and back by a double-click on the picture.
    clickFullScreen();
    Seen seen;
    ASSERT_TRUE(fillsTheScreen(&seen)) << "full screen: " << told(seen, fitted(grabScreen().rect(), aspect()));
    pointerTo(program.playerWindow(), kVideoArea.center());
    quickClicks(2);
    program.parkPointer();
    expectSameVideoWindow(*video, "after full screen");
    expectFittedInWindow("native-back");

    // Always on top, and off again.
    for (bool on : {true, false}) {
        program.click(kOnTop);
        ASSERT_TRUE(waitUntil([&] { return hasWindowState(program.playerWindow(), QStringLiteral("_NET_WM_STATE_ABOVE")) == on; }));
        expectSameVideoWindow(*video, on ? "on top" : "no longer on top");
    }
    // Still drawing: a grip step refits the picture to the new size.
    ASSERT_TRUE(gripStep()) << "the grip step did not resize the window";
    expectFittedInWindow("native-grown");
    expectSameVideoWindow(*video, "after a grip step");
}

INSTANTIATE_TEST_SUITE_P(OneStream, NativePicture, testing::Values(kStreams[0]),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lumeq::test
