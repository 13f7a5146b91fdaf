// What only the real engine can show: libmpv's names for real streams, the end
// of a stream, that a stream cannot lead it to local files, and the picture in
// the video widget (a stream's own, or the one for sound alone) under the skin,
// in full screen and back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

#include "engine_world.h"
#include "playback/mpv_media_player.h"
#include "playback/video_frame.h"
#include "playback/video_view.h"

namespace lumeq::test {
namespace {

const QColor kGreen(0x20, 0xc0, 0x40);  // the colour of EngineWorld::tsUrl

bool near(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) < 24 && std::abs(qGreen(pixel) - colour.green()) < 24 &&
           std::abs(qBlue(pixel) - colour.blue()) < 24;
}

// What the screen shows of the video widget.
struct Census {
    int green = 0;       // pixels of EngineWorld::tsUrl's picture
    int white = 0;       // pixels of a message's white letters
    int lit = 0;         // pixels clearly brighter than a dark background
    int black = 0;       // pixels of no picture at all
    int total = 0;
};

Census census(const QImage& image) {
    Census c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            c.green += near(pixel, kGreen);
            c.white += qGray(pixel) > 235;
            c.lit += qGray(pixel) > 90;
            c.black += qGray(pixel) < 4;
            ++c.total;
        }
    return c;
}

// What the process writes to its standard error meanwhile: libraries that
// libmpv loads write there directly, past libmpv's own log.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrCapture() { std::fclose(file_); }
    std::string finish() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(std::tolower(c));
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
};

class MpvEngineTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EngineWorld::get().ready()) << EngineWorld::get().error().toStdString();
        host_ = std::make_unique<QWidget>();
        host_->resize(320, 240);
        player_ = std::make_unique<MpvMediaPlayer>(*new VideoFrame(host_.get()));
        player_->video()->setGeometry(host_->rect());
        host_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
        log_ = std::make_unique<StateLog>(*player_);
    }

    void TearDown() override {
        if (log_) log_->expectWellFormed(Undefined);
    }

    EngineWorld& world() { return EngineWorld::get(); }
    VideoFrame* frame() { return static_cast<VideoFrame*>(player_->video()); }
    VideoView* view() { return frame()->view(); }
    bool reaches(int state) {
        return waitUntil([&] { return player_->playState() == state; });
    }
    void openAndPlay(const std::string& url) {
        player_->setUrl(url);
        ASSERT_TRUE(reaches(Playing)) << url << " did not play; state " << player_->playState();
    }
    QRgb viewPixel(double x, double y) {
        const QImage image = shownOnScreen(*view());
        return image.pixel(static_cast<int>(x * (image.width() - 1)), static_cast<int>(y * (image.height() - 1)));
    }
    int requestsFor(const QString& path) { return world().server().requests().count(path); }

    std::unique_ptr<QWidget> host_;
    std::unique_ptr<MpvMediaPlayer> player_;
    std::unique_ptr<StateLog> log_;
};

struct NameCase {
    const char* title;
    std::string EngineWorld::*url;
    const char* name;
};

class MpvNameTest : public MpvEngineTest, public testing::WithParamInterface<NameCase> {};

TEST_P(MpvNameTest, GivesTheStreamsOwnNameElseOneFromItsAddress) {
    openAndPlay(world().*GetParam().url);
    EXPECT_TRUE(waitUntil([&] { return player_->currentMediaName() == GetParam().name; }))
        << player_->currentMediaName().value_or("(none)");
}

INSTANTIATE_TEST_SUITE_P(
    Streams, MpvNameTest,
    testing::Values(NameCase{"TitleTag", &EngineWorld::mkvUrl, "Deneme Kanalı"},
                    NameCase{"IcyName", &EngineWorld::radioUrl, "Radyo Deneme"},
                    NameCase{"EscapedSegment", &EngineWorld::tsUrl, "Haber Kanalı"},
                    NameCase{"LiveHlsFolder", &EngineWorld::liveUrl, "kanal1"}),
    [](const testing::TestParamInfo<NameCase>& test) { return std::string(test.param.title); });

TEST_F(MpvEngineTest, PlaysToTheEndThenPlayStartsItAgain) {
    openAndPlay(world().shortUrl);
    ASSERT_TRUE(reaches(MediaEnded));
    EXPECT_EQ(player_->currentMediaName(), "son");
    const int before = requestsFor("/kisa/son.ts");
    player_->play();
    EXPECT_EQ(player_->playState(), Transitioning);
    EXPECT_TRUE(reaches(Playing));
    EXPECT_GT(requestsFor("/kisa/son.ts"), before);
}

TEST_F(MpvEngineTest, StopKeepsTheAddressAndPlayFetchesItAgain) {
    openAndPlay(world().mkvUrl);
    player_->stop();
    const int before = requestsFor("/film/deneme.mkv");
    player_->play();
    ASSERT_TRUE(reaches(Playing));
    EXPECT_GT(requestsFor("/film/deneme.mkv"), before);
}

// Playlists served over HTTP that point at a real, playable clip on this
// machine: had the engine opened it, it would play.
struct LocalLureCase {
    const char* title;
    const char* file;
    QString (*body)(const QString& localClip);
};

class MpvLocalLureTest : public MpvEngineTest, public testing::WithParamInterface<LocalLureCase> {};

TEST_P(MpvLocalLureTest, NeverOpensLocalMediaAStreamPointsTo) {
    const QString clip = world().streams().pathOf("kisa/son.ts");
    const QString name = QString("tuzak/") + GetParam().file;
    QFile lure(world().streams().pathOf(name));
    QDir().mkpath(QFileInfo(lure).path());
    ASSERT_TRUE(lure.open(QIODevice::WriteOnly));
    lure.write(GetParam().body(clip).toUtf8());
    lure.close();

    player_->setUrl(world().server().url(name));
    EXPECT_TRUE(reaches(Ready)) << "state " << player_->playState();
    EXPECT_FALSE(log_->saw(Playing));
    EXPECT_EQ(player_->currentMediaName(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Lures, MpvLocalLureTest,
    testing::Values(
        LocalLureCase{"PlaylistWithPath", "yol.m3u", [](const QString& c) { return "#EXTM3U\n" + c + "\n"; }},
        LocalLureCase{"PlaylistWithFileUrl", "dosya.m3u",
                      [](const QString& c) { return "#EXTM3U\nfile://" + c + "\n"; }},
        LocalLureCase{"PlaylistWithLavfi", "lavfi.m3u",
                      [](const QString&) { return QString("#EXTM3U\nlavfi://testsrc\n"); }},
        LocalLureCase{"HlsWithFileSegment", "yerel.m3u8",
                      [](const QString& c) {
                          return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:60\n"
                                 "#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:60.0,\nfile://" +
                                 c + "\n#EXT-X-ENDLIST\n";
                      }}),
    [](const testing::TestParamInfo<LocalLureCase>& test) { return std::string(test.param.title); });

// The video window, and GL with it, comes with the first stream the engine
// opens, in time for libmpv's video output: the first stream shows its picture.
// Before it the widget shows black, drawn by itself.
TEST_F(MpvEngineTest, MakesTheVideoWindowWithTheFirstStream) {
    EXPECT_FALSE(view()->hasVideoWindow());
    EXPECT_TRUE(view()->findChildren<QWindow*>().isEmpty());
    Census before;
    EXPECT_TRUE(waitUntil([&] {
        before = census(shownOnScreen(*view()));
        return before.black == before.total;
    })) << before.black << " of " << before.total << " pixels black";

    player_->setUrl(world().tsUrl);
    EXPECT_TRUE(view()->hasVideoWindow()) << "made as the stream opens";
    ASSERT_TRUE(reaches(Playing));
    EXPECT_TRUE(waitUntil([&] { return near(viewPixel(0.5, 0.5), kGreen); })) << std::hex << viewPixel(0.5, 0.5);
}

TEST_F(MpvEngineTest, ShowsItsMessageOverTheVideo) {
    EXPECT_EQ(view()->message(), "");
    player_->setUrl(world().tsUrl);
    EXPECT_EQ(view()->message(), "Bağlanıyor...");
    ASSERT_TRUE(reaches(Playing));
    EXPECT_EQ(view()->message(), "");
    player_->setUrl(world().missingUrl);
    ASSERT_TRUE(reaches(Ready));
    EXPECT_EQ(view()->message(), "Yayın açılamadı");
    player_->stop();
    EXPECT_EQ(view()->message(), "");
    player_->setUrl("file:///etc/passwd");
    EXPECT_EQ(view()->message(), "Yayın açılamadı");
    // The message is drawn: white text on the black of no picture.
    Census shown;
    EXPECT_TRUE(waitUntil([&] { return (shown = census(shownOnScreen(*view()))).white > 20; })) << shown.white;
    EXPECT_GT(shown.black, shown.total / 2);
}

TEST_F(MpvEngineTest, SoundAloneShowsItsOwnPictureInsteadOfTheLastOne) {
    openAndPlay(world().tsUrl);
    ASSERT_TRUE(waitUntil([&] { return near(viewPixel(0.5, 0.5), kGreen); }));

    player_->setUrl(world().radioUrl);
    Census opening;
    ASSERT_TRUE(waitUntil([&] { return (opening = census(shownOnScreen(*view()))).white > 20; }))
        << "the opening message is drawn";
    EXPECT_EQ(opening.green, 0) << "the old picture goes as the new address opens";

    ASSERT_TRUE(reaches(Playing));
    ASSERT_TRUE(waitUntil([&] { return view()->scene().station == "Radyo Deneme"; }))
        << view()->scene().station;
    Census playing;
    ASSERT_TRUE(waitUntil([&] { return (playing = census(shownOnScreen(*view()))).white == 0; }))
        << "no message once it plays";
    EXPECT_EQ(playing.green, 0) << "no pixel of the TV picture remains";
    EXPECT_EQ(playing.black, 0) << "a background of its own, not the black of no picture";
    EXPECT_GT(playing.lit, playing.total / 200) << "the loudspeaker and the name are drawn";

    // A picture of its own comes back with the next TV stream.
    openAndPlay(world().tsUrl);
    EXPECT_TRUE(waitUntil([&] { return near(viewPixel(0.5, 0.5), kGreen); })) << std::hex << viewPixel(0.5, 0.5);
}

TEST_F(MpvEngineTest, TellsAStreamWithAPictureFromSoundAlone) {
    std::vector<bool> told;
    QObject context;
    QObject::connect(&*player_, &MediaPlayer::hasVideoChange, &context, [&](bool video) { told.push_back(video); });
    EXPECT_FALSE(player_->hasVideo()) << "nothing open";
    openAndPlay(world().tsUrl);
    EXPECT_TRUE(waitUntil([&] { return player_->hasVideo(); }));
    openAndPlay(world().radioUrl);
    EXPECT_TRUE(waitUntil([&] { return !player_->hasVideo(); }));
    openAndPlay(world().liveUrl);
    EXPECT_TRUE(waitUntil([&] { return player_->hasVideo(); }));
    EXPECT_EQ(told, (std::vector<bool>{true, false, true})) << "one event for each change";
}

TEST_F(MpvEngineTest, ProbesNoHardwareDecoderThisMachineCannotHave) {
    // From the start: libmpv looks for decoders as its picture gets a GL context.
    StderrCapture capture;
    {
        ShownPlayer player;
        player->setUrl(world().tsUrl);
        EXPECT_TRUE(waitUntil([&] {
            const QImage picture = player.picture();
            return player->playState() == Playing && near(picture.pixel(picture.rect().center()), kGreen);
        }));
    }
    const std::string printed = capture.finish();
    for (const char* library : {"cuda", "vdpau", "libva"})
        EXPECT_EQ(printed.find(library), std::string::npos) << library << " in:\n" << printed;
}

TEST_F(MpvEngineTest, ShowsTheVideoUnderTheSiblingsStackedAboveIt) {
    openAndPlay(world().tsUrl);
    ASSERT_TRUE(waitUntil([&] { return near(viewPixel(0.5, 0.5), kGreen); }))
        << std::hex << viewPixel(0.5, 0.5);

    // A skin part in front of the picture: the video has a native window of its
    // own, so what covers it needs one too, stacked above it; its siblings stay
    // as they are (a native frame would cover the video's window).
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QWidget cover(host_.get());
    cover.setAttribute(Qt::WA_NativeWindow);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, false);
    cover.setGeometry(0, 0, 160, 240);
    cover.setAutoFillBackground(true);
    QPalette red = cover.palette();
    red.setColor(QPalette::Window, Qt::red);
    cover.setPalette(red);
    cover.show();
    cover.raise();
    QRgb left = 0, right = 0;
    const bool composed = waitUntil([&] {
        const QImage screen = shownOnScreen(*host_);
        left = screen.pixel(80, 120);
        right = screen.pixel(240, 120);
        return near(left, Qt::red) && near(right, kGreen);
    });
    EXPECT_TRUE(composed) << std::hex << "left " << left << " right " << right;
}

struct StretchCase {
    bool stretch;
    bool cornerShowsVideo;
};

class MpvStretchTest : public MpvEngineTest, public testing::WithParamInterface<StretchCase> {};

TEST_P(MpvStretchTest, ScalesTheVideoToTheAreaOnlyWhenStretched) {
    host_->resize(640, 480);
    player_->video()->setGeometry(host_->rect());
    player_->setStretchToFit(GetParam().stretch);
    openAndPlay(world().tsUrl);
    // The clip is 160x120: unstretched it sits in the middle of 640x480.
    ASSERT_TRUE(waitUntil([&] { return near(viewPixel(0.5, 0.5), kGreen); }));
    EXPECT_TRUE(waitUntil([&] { return near(viewPixel(0.1, 0.1), kGreen) == GetParam().cornerShowsVideo; }))
        << std::hex << viewPixel(0.1, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Modes, MpvStretchTest,
                         testing::Values(StretchCase{true, true}, StretchCase{false, false}),
                         [](const testing::TestParamInfo<StretchCase>& test) {
                             return std::string(test.param.stretch ? "Stretched" : "AtItsOwnSize");
                         });

// The ways back from full screen that the video itself offers.
struct WayBackCase {
    const char* title;
    void (*leave)(QWidget* view);
};

class MpvFullScreenTest : public MpvEngineTest, public testing::WithParamInterface<WayBackCase> {};

TEST_P(MpvFullScreenTest, FillsTheScreenAloneAndComesBack) {
    EXPECT_FALSE(player_->setFullScreen(true)) << "nothing plays yet";
    EXPECT_FALSE(view()->isWindow());

    openAndPlay(world().tsUrl);
    ASSERT_TRUE(player_->setFullScreen(true));
    EXPECT_TRUE(view()->isWindow());
    EXPECT_TRUE(waitUntil([&] { return view()->geometry() == view()->screen()->geometry(); }))
        << view()->width() << "x" << view()->height();
    EXPECT_TRUE(waitUntil([&] { return near(viewPixel(0.5, 0.5), kGreen); })) << "the picture survives the move";

    // The play-state reaction resizes the control meanwhile; the full screen stays.
    frame()->resize(300, 266);
    EXPECT_EQ(view()->geometry(), view()->screen()->geometry());

    GetParam().leave(view());
    EXPECT_FALSE(view()->isWindow());
    EXPECT_EQ(view()->parentWidget(), frame());
    EXPECT_EQ(view()->geometry(), frame()->rect());
    EXPECT_TRUE(waitUntil([&] { return near(viewPixel(0.5, 0.5), kGreen); })) << "and survives the way back";
    EXPECT_EQ(player_->playState(), Playing);
}

INSTANTIATE_TEST_SUITE_P(
    WaysBack, MpvFullScreenTest,
    testing::Values(WayBackCase{"Escape",
                                [](QWidget* view) {
                                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                    QApplication::sendEvent(view, &press);
                                }},
                    WayBackCase{"DoubleClick",
                                [](QWidget* view) {
                                    const QPointF at(view->width() / 2.0, view->height() / 2.0);
                                    QMouseEvent click(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at),
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                                    QApplication::sendEvent(view, &click);
                                }},
                    WayBackCase{"CloseRequest", [](QWidget* view) { view->close(); }}),
    [](const testing::TestParamInfo<WayBackCase>& test) { return std::string(test.param.title); });

// In the mini mode the picture, and the message drawn over it, stay in the part
// of the control above where the skin covers it, in both heights the play state
// gives the control; full screen has the whole screen, and the way back returns
// to that part.
TEST_F(MpvEngineTest, MiniModeKeepsThePictureAboveWhatTheSkinCovers) {
    host_->resize(307, 290);
    frame()->setGeometry(3, 35, 301, 284);
    player_->setUiMode("mini");
    player_->setSkinCoversFrom(256);
    const QRect shown(0, 0, 301, 221);
    EXPECT_EQ(view()->geometry(), shown);
    frame()->resize(301, 266);
    EXPECT_EQ(view()->geometry(), shown);

    openAndPlay(world().tsUrl);
    ASSERT_TRUE(player_->setFullScreen(true));
    EXPECT_TRUE(waitUntil([&] { return view()->geometry() == view()->screen()->geometry(); }));
    player_->setFullScreen(false);
    EXPECT_EQ(view()->geometry(), shown);

    player_->setUiMode("none");
    EXPECT_EQ(view()->geometry(), frame()->rect());
}

TEST_F(MpvEngineTest, PlayerCanGoWhileItsVideoIsInFullScreen) {
    openAndPlay(world().tsUrl);
    ASSERT_TRUE(player_->setFullScreen(true));
    QPointer<VideoFrame> video = frame();
    log_.reset();
    player_.reset();
    ASSERT_FALSE(video.isNull());
    EXPECT_FALSE(video->isFullScreen()) << "the picture stayed in full screen without its player";
    EXPECT_FALSE(video->view()->isWindow());
}

TEST_F(MpvEngineTest, WindowCanGoBeforeThePlayer) {
    openAndPlay(world().liveUrl);
    host_.reset();  // takes the video widget with it
    EXPECT_EQ(player_->video(), nullptr);
    EXPECT_FALSE(player_->setFullScreen(true));
    player_->stop();
    EXPECT_EQ(player_->playState(), Stopped);
    player_.reset();
}

}  // namespace
}  // namespace lumeq::test
