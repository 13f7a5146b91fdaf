// The skin buttons and window commands, and the transport acting on a fake engine.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

#include "player_fixture.h"

namespace lumeq::test {
namespace {

// Clears the calls made while loading so each test sees only the engine calls of its own clicks;
// click is a full press and release.
struct Loaded : PlayerFixture {
    Loaded() { EXPECT_TRUE(form.load()); media.calls.clear(); }
    void click(SkinButton& b) { b.mouseDown(); b.mouseUp(); }
};

// Catches what would go to the user's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // While this object lives, http links go to its open slot instead of the desktop browser; the
    // destructor removes the handler so later tests are not caught.
    UrlCatcher() { QDesktopServices::setUrlHandler("http", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("http"); }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

TEST(SkinButton, PressedPictureFromPressRestFromReleaseActionAfterThePicture) {
    Loaded f;
    bool pressedShownAtAction = false;
    // The callback records which picture shows at the moment the action runs, proving the pressed
    // picture is set first.
    f.form.buton_stop.onPress = [&] { pressedShownAtAction = f.form.buton_stop.shows(f.pictures.buton_stop_2); };
    f.form.buton_stop.mouseDown();
    EXPECT_TRUE(pressedShownAtAction);
    EXPECT_TRUE(f.form.buton_stop.shows(f.pictures.buton_stop_2));
    f.form.buton_stop.mouseUp();
    EXPECT_TRUE(f.form.buton_stop.shows(f.pictures.stop1));
    EXPECT_EQ(f.media.calls, std::vector<std::string>{"stop"});
}

TEST(SkinButton, TooltipsExactly) {
    Loaded f;
    // The close and minimise buttons have empty tooltips.
    const std::pair<SkinButton*, QString> cases[] = {
        {&f.form.buton_kapat, ""}, {&f.form.buton_simge, ""}, {&f.form.buton_play, "Play"},
        {&f.form.buton_stop, "Stop"}, {&f.form.buton_eksi, "Ses -"}, {&f.form.buton_arti, "Ses +"},
        {&f.form.buton_mute, "Sessiz"}, {&f.form.buton_info, "Bilgi"}, {&f.form.buton_yardim, "Yardım"},
        {&f.form.buton_tamekran, "Tam Ekran"}, {&f.form.buton_top, "Herzaman Üstte"}, {&f.form.buton_liste, "Liste"}};
    for (auto& [button, tip] : cases) EXPECT_EQ(button->tooltip(), tip);
}

TEST(WindowCommands, AlwaysOnTopAcrossThreeClicks) {
    Loaded f;
    f.click(f.form.buton_top);
    EXPECT_EQ(f.m.on_top, 1);
    EXPECT_TRUE(f.form.buton_top.shows(f.pictures.buton_top_2));
    f.click(f.form.buton_top);
    EXPECT_EQ(f.m.on_top, 0);
    EXPECT_TRUE(f.form.buton_top.shows(f.pictures.top1));
    f.click(f.form.buton_top);
    EXPECT_EQ(f.m.on_top, 1);
    // Each click sends exactly one stays-on-top request to the platform, alternating with the
    // state.
    EXPECT_EQ(f.platform.staysOnTopRequests(), (std::vector<bool>{true, false, true}));
}

TEST(WindowCommands, ListButtonTogglesTheListWindow) {
    Loaded f;
    // The list is visible after load, so the first click hides it.
    f.click(f.form.buton_liste);
    EXPECT_FALSE(f.list.visible());
    EXPECT_TRUE(f.form.buton_liste.shows(f.pictures.liste));
    f.click(f.form.buton_liste);
    EXPECT_TRUE(f.list.visible());
    EXPECT_TRUE(f.form.buton_liste.shows(f.pictures.buton_liste_2));
    // A call named "koordinat" would mean the list was placed again rather than shown where it
    // was.
    for (const auto& call : f.list.calls) EXPECT_NE(call, "koordinat");  // shown where it was
}

TEST(WindowCommands, MinimiseAndRestoreFollowTheListButton) {
    struct Case {
        const char* name;
        bool listOn;
    } cases[] = {{"list on", true}, {"list off", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded f;
        if (!c.listOn) f.click(f.form.buton_liste);
        // The list button's picture is compared by cache key, so minimising and restoring must
        // leave the same pixmap in place.
        const QPixmap before = f.form.buton_liste.picture();
        f.click(f.form.buton_simge);
        EXPECT_EQ(f.platform.state(), WindowState::Minimised);
        // The minimise alone does not hide the list; the resize that reports it does.
        f.form.formResize();  // the window system reports the change
        EXPECT_FALSE(f.list.visible());
        f.platform.setState(WindowState::Normal);
        f.form.formResize();
        EXPECT_EQ(f.list.visible(), c.listOn);
        EXPECT_EQ(f.form.buton_liste.picture().cacheKey(), before.cacheKey());
    }
}

TEST(WindowCommands, CloseStopsAtThePressAndEndsAtTheRelease) {
    Loaded f;
    f.form.buton_kapat.mouseDown();
    // Stop goes to the engine at the press, but the process ends only at the release.
    EXPECT_EQ(f.media.calls, std::vector<std::string>{"stop"});
    EXPECT_FALSE(f.process.ended);
    f.form.buton_kapat.mouseUp();
    EXPECT_TRUE(f.process.ended);
}

TEST(WindowCommands, CloseRequestOfTheWindowSystemEndsLikeTheCloseButton) {
    Loaded f;
    f.form.closeRequest();
    EXPECT_EQ(f.media.calls, std::vector<std::string>{"stop"});
    EXPECT_TRUE(f.process.ended);
}

TEST(WindowCommands, InfoShowsTheAboutWindow) {
    Loaded f;
    int shown = 0;
    f.form.showAboutWindow = [&] { ++shown; };
    f.click(f.form.buton_info);
    EXPECT_EQ(shown, 1);
}

TEST(WindowCommands, HelpAndLogoOpenTheServicePages) {
    Loaded f;
    UrlCatcher browser;
    f.click(f.form.buton_yardim);
    f.form.logoClick();
    EXPECT_EQ(browser.opened, (QStringList{LUMEQ_SERVICE_HOST "/help/help.php", LUMEQ_SERVICE_HOST}));
}

TEST(WindowCommands, TitleDragOnlyWithTheLeftButtonAlone) {
    Loaded f;
    const QPointF over(200, 31);
    // None of these button sets starts a move: only the left button alone does.
    for (Qt::MouseButtons buttons : {Qt::MouseButtons(), Qt::MouseButtons(Qt::RightButton),
                                     Qt::LeftButton | Qt::RightButton, Qt::MouseButtons(Qt::MiddleButton)})
        f.form.titleDrag().mouseMove(buttons, over);
    EXPECT_EQ(f.platform.systemMoves(), 0);
    f.form.titleDrag().mouseMove(Qt::LeftButton, over);
    f.form.titleDrag().mouseMove(Qt::LeftButton, over + QPointF(5, 5));
    // Later moves within the same press add no second system move; a new mouseDown lets the next
    // one count again.
    EXPECT_EQ(f.platform.systemMoves(), 1) << "one move of the window system per press";
    f.form.titleDrag().mouseDown(over);
    f.form.titleDrag().mouseMove(Qt::LeftButton, over);
    EXPECT_EQ(f.platform.systemMoves(), 2);
    // Without a window manager to take the drag, the window follows the pointer itself.
    f.form.titleDrag().mouseUp();
    f.form.titleDrag().mouseDown(over);
    f.platform.setSystemMoveWorks(false);
    const QPointF before = f.platform.position();
    f.form.titleDrag().mouseMove(Qt::LeftButton, over);
    f.form.titleDrag().mouseMove(Qt::LeftButton, over + QPointF(40, 25));
    // With system moves failing, the window follows the pointer's travel: a move from over to over
    // + (40, 25) moves it by (40, 25).
    EXPECT_EQ(f.platform.position(), before + QPointF(40, 25));
}

TEST(Volume, DownAtThePressUpAtTheReleaseWithTheGauge) {
    Loaded f;
    f.form.buton_eksi.mouseDown();
    EXPECT_EQ(f.m.volume, 40);  // at the press
    f.form.buton_eksi.mouseUp();
    f.form.buton_arti.mouseDown();
    EXPECT_EQ(f.m.volume, 40);  // nothing until the release
    f.form.buton_arti.mouseUp();
    EXPECT_EQ(f.m.volume, 60);

    // Each click moves the volume by 20 within 0 to 100, and the gauge is 0.31 pixels per unit,
    // e.g. 40 gives 12.4 and 100 gives 31; at a limit the click still sends one volume call with
    // the same value.
    const struct { SkinButton* button; int volume; double gauge; } steps[] = {
        {&f.form.buton_eksi, 40, 12.4}, {&f.form.buton_eksi, 20, 6.2}, {&f.form.buton_eksi, 0, 0},
        {&f.form.buton_eksi, 0, 0},     {&f.form.buton_arti, 20, 6.2}, {&f.form.buton_arti, 40, 12.4},
        {&f.form.buton_arti, 60, 18.6}, {&f.form.buton_arti, 80, 24.8}, {&f.form.buton_arti, 100, 31},
        {&f.form.buton_arti, 100, 31}};
    for (const auto& s : steps) {
        f.media.calls.clear();
        f.click(*s.button);
        EXPECT_EQ(f.m.volume, s.volume);
        EXPECT_NEAR(f.form.ses_gosterge.width(), s.gauge, 1e-9);
        EXPECT_EQ(f.media.calls, std::vector<std::string>{"volume " + std::to_string(s.volume)});
    }
}

TEST(Transport, PlayOrPauseByState) {
    for (int state : {Undefined, Stopped, Paused, Playing, Buffering, MediaEnded, Transitioning, Ready}) {
        SCOPED_TRACE(state);
        Loaded f;
        f.media.enterState(state);
        f.media.calls.clear();
        f.click(f.form.buton_play);
        // Only Playing sends pause; every other state, Buffering and Transitioning among them,
        // sends play.
        EXPECT_EQ(f.media.calls, std::vector<std::string>{state == Playing ? "pause" : "play"});
    }
}

TEST(Transport, MuteToggleByWhatTheEngineReports) {
    struct Case { int reported; std::vector<std::string> calls; bool redSpeaker; } cases[] = {
        {-1, {"mute 0"}, false}, {0, {"mute -1"}, true}, {1, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        Loaded f;
        f.media.setReportedMute(c.reported);
        f.click(f.form.buton_mute);
        EXPECT_EQ(f.media.calls, c.calls);
        EXPECT_TRUE(f.form.buton_mute.shows(c.redSpeaker ? f.pictures.buton_mute_3 : f.pictures.mute));
    }
}

TEST(Transport, PlayStateReaction) {
    struct Case { int state; double height; bool pausePicture; } cases[] = {
        {Undefined, 284, true}, {Playing, 284, true}, {Stopped, 266, false}, {Paused, 266, false},
        {Buffering, 266, false}, {Transitioning, 266, false}, {Ready, 266, false}, {MediaEnded, 266, false}};
    // One fixture runs through every state in turn: 284 in Undefined and Playing, 266 in all the
    // others.
    Loaded f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        f.media.enterState(c.state);
        EXPECT_EQ(f.form.media1.height(), c.height);
        EXPECT_TRUE(f.form.buton_play.shows(c.pausePicture ? f.pictures.buton_play_3 : f.pictures.play));
    }
    // A layout step gives back the full height whatever the state.
    f.form.boyutt({}, {});
    EXPECT_EQ(f.form.media1.height(), 284);
}

TEST(Transport, FullScreenRequestedAndARefusalIgnored) {
    Loaded f;
    // The engine refuses full screen, yet the request goes out once and the button keeps its rest
    // picture.
    f.media.failFullScreen(true);
    f.click(f.form.buton_tamekran);
    EXPECT_EQ(f.media.calls, std::vector<std::string>{"fullScreen 1"});
    EXPECT_TRUE(f.form.buton_tamekran.shows(f.pictures.tamekran));
}

}  // namespace
}  // namespace lumeq::test

#include "buttons_test.moc"
