// The whole road of a channel pick with the real parts: the bundled channel
// service, the player as it runs (libmpv, Qt WebEngine, real windows), a click on
// a channel in the list page, the stream playing and its name in the title line;
// the same for the user's own playlist.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "app/player_application.h"
#include "channels/qt_list_window.h"
#include "loopback_channels.h"
#include "running_service.h"
#include "support/x11_tools.h"
#include "web_panes/qt_web_panes.h"

namespace lumeq::test {
namespace {

using service::PlaylistEntry;
using service::RunningService;
using service::ServicePorts;

bool clickChannel(QtWebPane& pane, const QString& name) {
    bool clicked = false;
    bool answered = false;
    pane.page()->runJavaScript(
        QStringLiteral("(() => { const a = Array.from(document.querySelectorAll('a'))"
                       ".find(a => a.textContent.includes('%1')); if (!a) return false; a.click(); return true; })()")
            .arg(name),
        [&](const QVariant& result) {
            clicked = result.toBool();
            answered = true;
        });
    waitUntil([&] { return answered; }, std::chrono::seconds(20));
    return clicked;
}

// Starts the player and waits for its list page: the list window, or nullptr after a failure.
QtListWindow* startedWithListShown(PlayerApplication& player) {
    if (!player.start()) {
        ADD_FAILURE() << "the player did not start";
        return nullptr;
    }
    QtListWindow* list = player.listWindow();
    if (!list || !waitUntil([&] { return list->form2().Picture1.visible(); }, std::chrono::seconds(60))) {
        ADD_FAILURE() << "the list page was never shown";
        return nullptr;
    }
    return list;
}

// Clicks the channel once the list page has drawn its row.
bool clickChannelWhenListed(QtWebPane& pane, const QString& name) {
    return waitUntil([&] { return clickChannel(pane, name); }, std::chrono::seconds(30));
}

void saveScreen(const QString& name) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(LUMEQ_TEST_SHOTS "/%1.png").arg(name));
}

TEST(ChannelRoad, AClickOnAChannelPlaysItAndTheTitleLineShowsItsName) {
    // The service on the ports the program is built to use.
    RunningService service({}, ServicePorts{8470, 8471, 8472});
    ASSERT_TRUE(service.waitUntilOnAir()) << service.log().toStdString();

    QtWebPanesMaker webPanes;
    PlayerApplication player(webPanes);
    QtListWindow* list = startedWithListShown(player);
    ASSERT_NE(list, nullptr);
    saveScreen("road-list-shown");

    for (const QString& channel : {QStringLiteral("Lumeq Haber"), QStringLiteral("Türkü FM")}) {
        SCOPED_TRACE(channel.toStdString());
        ASSERT_TRUE(clickChannel(webPanes.made()->list(), channel)) << "no link for the channel in the list page";
        EXPECT_TRUE(waitUntil([&] { return player.form1().media().playState() == Playing; }, std::chrono::seconds(60)));
        EXPECT_TRUE(waitUntil([&] { return player.shared().last_title == channel.toStdU32String(); },
                              std::chrono::seconds(30)));
        const std::optional<std::string> location = list->form2().listPaneLocation();
        ASSERT_TRUE(location.has_value());
        EXPECT_EQ(player.shared().last_list_url, location);
        EXPECT_NE(location->find('#'), std::string::npos);
    }
    // The name scrolls through the title line, spaces as "_".
    EXPECT_TRUE(waitUntil([&] { return player.form1().Label1.text().contains(QStringLiteral("Türkü_FM")); },
                          std::chrono::seconds(30)));
    saveScreen("road-playing");
}

// Streams without a title of their own, at addresses whose last segment is "index": the title
// line can only name them from the service's channel link; the second one plays only with the
// headers its playlist entry names, through the service's relay.
TEST(ChannelRoad, TheUsersOwnPlaylistPlaysAndItsNamesReachTheTitleLine) {
    service::LoopbackChannels streams;
    ASSERT_TRUE(streams.ready());
    QTemporaryDir folder;
    QFile playlist(folder.filePath(QStringLiteral("kanallarim.m3u")));
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.write(QStringLiteral("#EXTM3U\n"
                                  "#EXTINF:-1 group-title=\"Haber\",%1\n%2\n"
                                  "#EXTINF:-1 group-title=\"Spor\",%3\n"
                                  "#EXTVLCOPT:http-user-agent=%4\n#EXTVLCOPT:http-referrer=%5\n%6\n")
                       .arg(streams.open().name, streams.open().address, streams.guarded().name,
                            streams.guarded().userAgent, streams.guarded().referrer, streams.guarded().address)
                       .toUtf8());
    playlist.close();
    RunningService service({QStringLiteral("--playlist"), playlist.fileName()}, ServicePorts{8470, 8471, 8472});
    ASSERT_TRUE(service.waitForLog(QStringLiteral(": 2 channels"), 30000)) << service.log().toStdString();

    QtWebPanesMaker webPanes;
    PlayerApplication player(webPanes);
    QtListWindow* list = startedWithListShown(player);
    ASSERT_NE(list, nullptr);
    for (const PlaylistEntry* channel : {&streams.open(), &streams.guarded()}) {
        SCOPED_TRACE(channel->name.toStdString());
        ASSERT_TRUE(clickChannelWhenListed(webPanes.made()->list(), channel->name)) << "no row for the channel in the list page";
        EXPECT_TRUE(waitUntil([&] { return player.form1().media().playState() == Playing; }, std::chrono::seconds(60)))
            << service.log().toStdString();
        EXPECT_TRUE(waitUntil([&] { return player.shared().last_title == channel->name.toStdU32String(); },
                              std::chrono::seconds(30)));
    }
    saveScreen("road-own-playlist");
}

}  // namespace
}  // namespace lumeq::test
