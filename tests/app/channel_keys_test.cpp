// The keys' road to a channel with the real parts: the bundled channel service with a
// playlist of three loopback channels, the player as it runs (libmpv, Qt WebEngine, real
// windows), keys pressed in the player window, in the list window and in full screen. Each
// lands on its channel, as the stream server's log tells, with the channel over the picture;
// keys typed in the page's search field stay the page's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "app/player_application.h"
#include "file_helpers.h"
#include "channels/qt_list_window.h"
#include "playback/video_view.h"
#include "running_service.h"
#include "support/loopback_http_server.h"
#include "support/test_streams.h"
#include "support/x11_tools.h"
#include "web_panes/qt_web_panes.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;
using service::RunningService;
using service::ServicePorts;

// The page's own value of a script, waited for.
QVariant pageValue(QtWebPane& pane, const QString& script) {
    // The script's result arrives in a later callback, so it is waited for up to 20 seconds; if it
    // never comes, an invalid QVariant is returned.
    std::optional<QVariant> value;
    pane.page()->runJavaScript(script, [&](const QVariant& v) { value = v; });
    waitUntil([&] { return value.has_value(); }, 20s);
    return value.value_or(QVariant());
}

// Runs the real chain for each test: three clips behind a loopback server, a playlist naming them,
// the channel service reading it, and the player started against that service.
class ChannelKeys : public testing::Test {
protected:
    void SetUp() override {
        // Each channel gets its own clip in its own colour, so the three streams differ.
        for (const auto& [file, colour] : {std::pair{"bir.ts", Qt::red}, {"iki.ts", Qt::green}, {"uc.ts", Qt::blue}})
            ASSERT_TRUE(streams_.makeClip(QString::fromLatin1(file), {60, QColor(colour), {}, true})) << streams_.error().toStdString();
        server_ = std::make_unique<LoopbackHttpServer>(streams_.root());
        ASSERT_NE(server_->port(), 0);
        // The first two entries carry no number and are numbered by position, 1 and 2; the third
        // names 7 with tvg-chno, so it shows as "7 Üç" and the digit 7 reaches it.
        const QString playlist = folder_.filePath(QStringLiteral("uc_kanal.m3u"));
        const auto at = [&](const char* file) { return QString::fromStdString(server_->url(QString::fromLatin1(file))); };
        service::test::writeFile(playlist, QStringLiteral("#EXTM3U\n"
                                                          "#EXTINF:-1 group-title=\"Deneme\",Bir\n%1\n"
                                                          "#EXTINF:-1 group-title=\"Deneme\",İki\n%2\n"
                                                          "#EXTINF:-1 tvg-chno=\"7\" group-title=\"Deneme\",Üç\n%3\n")
                                               .arg(at("bir.ts"), at("iki.ts"), at("uc.ts"))
                                               .toUtf8());
        service_ = std::make_unique<RunningService>(QStringList{QStringLiteral("--playlist"), playlist},
                                                    ServicePorts{8470, 8471, 8472});
        // The player starts only after the service has read all three channels from the playlist.
        ASSERT_TRUE(service_->waitForLog(QStringLiteral(": 3 channels"), 30000)) << service_->log().toStdString();

        player_ = std::make_unique<PlayerApplication>(webPanes_);
        ASSERT_TRUE(player_->start());
        list_ = player_->listWindow();
        ASSERT_NE(list_, nullptr);
        // Keys are pressed only once the list page offers all three channels, so every step has a
        // target.
        ASSERT_TRUE(waitUntil([&] { return list_->form2().channelCount() == 3; }, 60s)) << "the list page never offered the three channels";
    }

    QtWebPane& listPane() { return webPanes_.made()->list(); }
    // Null once the picture has left the player window, as in full screen.
    VideoView* video() { return player_->view().findChild<VideoView*>(); }
    // Empty when there is no picture in the window.
    QString notice() {
        VideoView* view = video();
        return view ? QString::fromStdString(view->scene().notice) : QString();
    }

    // The key lands on the channel: the stream server is asked for it, and its number and
    // name show over the picture.
    bool landsOn(const QString& path, const QString& shown) {
        // A hit needs a request newer than asked_, and the newest one must be for path; a repeat
        // request for the same channel from earlier does not count.
        const bool asked = waitUntil([&] { return server_->requests().size() > asked_ && server_->requests().last() == path; }, 30s);
        const bool noticed = waitUntil([&] { return notice() == shown; }, 10s);
        // Moved forward even on a miss, so the next check only looks at later requests.
        asked_ = server_->requests().size();
        // On a miss, shows the last few requests the stream server got.
        EXPECT_TRUE(asked) << "asked for " << server_->requests().mid(int(asked_) - 3).join(' ').toStdString();
        EXPECT_TRUE(noticed) << "the notice says \"" << notice().toStdString() << "\"";
        return asked && noticed;
    }

    TestStreams streams_;
    QTemporaryDir folder_;
    std::unique_ptr<LoopbackHttpServer> server_;
    std::unique_ptr<RunningService> service_;
    QtWebPanesMaker webPanes_;
    std::unique_ptr<PlayerApplication> player_;
    QtListWindow* list_ = nullptr;
    // How many stream requests earlier checks have already used up.
    qsizetype asked_ = 0;
};

TEST_F(ChannelKeys, PageDownPageUpDigitsAndBackspaceEachLandOnTheirChannelWithTheNotice) {
    QWidget* playerWindow = &player_->view();
    QTest::keyClick(playerWindow, Qt::Key_PageDown);
    // Example of the wrap: from 1 Bir, PageUp goes back from İki; from Üç, the last, PageDown goes
    // on to Bir.
    EXPECT_TRUE(landsOn("/bir.ts", "1 Bir")) << "from no channel, the first";
    QTest::keyClick(playerWindow, Qt::Key_PageDown);
    EXPECT_TRUE(landsOn("/iki.ts", "2 İki"));
    QTest::keyClick(playerWindow, Qt::Key_PageUp);
    EXPECT_TRUE(landsOn("/bir.ts", "1 Bir"));

    // The channel comes from the playlist's number 7, not from position 7; there are only three
    // channels.
    QTest::keyClick(playerWindow, Qt::Key_7);
    EXPECT_TRUE(waitUntil([&] { return notice() == "7_"; }, 5s)) << "the digit shows as typed";
    EXPECT_TRUE(landsOn("/uc.ts", "7 Üç")) << "the playlist's own number, after a pause";
    // Backspace toggles between the last two channels: Üç and Bir here.
    QTest::keyClick(playerWindow, Qt::Key_Backspace);
    EXPECT_TRUE(landsOn("/bir.ts", "1 Bir")) << "back to the channel before";
    QTest::keyClick(playerWindow, Qt::Key_Backspace);
    EXPECT_TRUE(landsOn("/uc.ts", "7 Üç")) << "and forth";

    // In the list window, as in the player window: past the last channel, the first again.
    QWidget* pane = listPane().focusProxy();
    ASSERT_NE(pane, nullptr);
    // Playing Üç, the last channel, PageDown wraps to Bir.
    QTest::keyClick(pane, Qt::Key_PageDown);
    EXPECT_TRUE(landsOn("/bir.ts", "1 Bir"));
    QTest::keyClick(pane, Qt::Key_2);
    QTest::keyClick(pane, Qt::Key_Return);
    EXPECT_TRUE(landsOn("/iki.ts", "2 İki")) << "the position's number, at once on Enter";

    // In full screen, as in the window.
    ASSERT_TRUE(waitUntil([&] { return player_->form1().media().playState() == Playing; }, 60s));
    QTest::keyClick(playerWindow, Qt::Key_F);
    // Full screen takes the picture out of the player window, so video() turns null and the view
    // becomes a top-level widget of its own.
    ASSERT_TRUE(waitUntil([&] { return video() == nullptr; }, 10s)) << "the picture did not leave the window";
    VideoView* fullScreen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* view = qobject_cast<VideoView*>(w)) fullScreen = view;
    ASSERT_NE(fullScreen, nullptr) << "F did not bring full screen";
    QTest::keyClick(fullScreen, Qt::Key_PageDown);
    // Checked by hand, not with landsOn, because notice() reads the windowed view, which is gone;
    // asked_ is not moved here.
    EXPECT_TRUE(waitUntil([&] { return server_->requests().size() > asked_ && server_->requests().last() == "/uc.ts"; }, 30s));
    EXPECT_EQ(QString::fromStdString(fullScreen->scene().notice), "7 Üç");
    QTest::keyClick(fullScreen, Qt::Key_Escape);
    // Escape puts the view back as a child, so it is no longer a window.
    EXPECT_TRUE(waitUntil([&] { return !fullScreen->isWindow(); }, 10s));
}

TEST_F(ChannelKeys, TheListWindowTakenUpByTheDesktopHandsItsKeysToThePlayer) {
    QTest::keyClick(&player_->view(), Qt::Key_PageDown);
    ASSERT_TRUE(landsOn("/bir.ts", "1 Bir"));
    // Space pauses, so the stream must be playing before pausing can be seen.
    ASSERT_TRUE(waitUntil([&] { return player_->form1().media().playState() == Playing; }, 60s));
    list_->view().activateWindow();
    // The list window must really be active, so Space reaches whatever widget the desktop gave
    // focus there.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &list_->view(); }, 10s));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &list_->view(), Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return player_->form1().media().playState() == Paused; }, 10s))
        << "Space went to " << (focus ? focus->metaObject()->className() : "the window");
}

TEST_F(ChannelKeys, KeysTypedInTheSearchFieldStayThePagesAndTheSearchDoesNotNarrowTheSteps) {
    QWidget* pane = listPane().focusProxy();
    ASSERT_NE(pane, nullptr);
    QTest::keyClick(&player_->view(), Qt::Key_PageDown);
    ASSERT_TRUE(landsOn("/bir.ts", "1 Bir"));

    // Focus goes to the pane, then to the page's search field 'ara'; the input method attribute
    // turning on shows the field has the keys.
    pane->setFocus();
    pageValue(listPane(), QStringLiteral("document.getElementById('ara').focus()"));
    ASSERT_TRUE(waitUntil([&] { return pane->testAttribute(Qt::WA_InputMethodEnabled); }, 10s));
    // Traced: b, 2 and Space give "b2 ", two Backspaces leave "b", PageDown does nothing in the
    // field, and b gives "bb".
    for (const int key : {int(Qt::Key_B), int(Qt::Key_2), int(Qt::Key_Space), int(Qt::Key_Backspace), int(Qt::Key_Backspace),
                          int(Qt::Key_PageDown), int(Qt::Key_B)})
        QTest::keyClick(pane, Qt::Key(key));
    EXPECT_TRUE(waitUntil([&] { return pageValue(listPane(), QStringLiteral("document.getElementById('ara').value")) == "bb"; }, 10s))
        << pageValue(listPane(), QStringLiteral("document.getElementById('ara').value")).toString().toStdString();
    // Waits past the notice time, so a digit that had reached the player would have picked a
    // channel by now.
    QTest::qWait(PlayerKeys::kNoticeMs + 500);
    EXPECT_EQ(server_->requests().size(), asked_) << "no channel was asked for";
    EXPECT_EQ(notice(), "") << "no digits are waiting";

    // Out of the field, the page's keys are the player's again, through the whole list.
    pageValue(listPane(), QStringLiteral("document.getElementById('ara').value = 'bir'; "
                                         "document.getElementById('ara').dispatchEvent(new Event('input')); "
                                         "document.activeElement.blur()"));
    // The script sets the search to 'bir', fires its input event so the page narrows the list,
    // then leaves the field; the attribute turning off shows keys go to the player again.
    ASSERT_TRUE(waitUntil([&] { return !pane->testAttribute(Qt::WA_InputMethodEnabled); }, 10s));
    // From Bir, the next step lands on İki although the search shows only Bir: steps go through
    // the whole list.
    QTest::keyClick(pane, Qt::Key_PageDown);
    EXPECT_TRUE(landsOn("/iki.ts", "2 İki")) << "a channel the search leaves out";
}

}  // namespace
}  // namespace lumeq::test
