// The whole road of a channel pick with the real parts: the bundled channel
// service, the player as it runs (libmpv, Qt WebEngine, real windows), a click on
// a channel in the list page, the stream playing and its name in the title line.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "channels/qt_list_window.h"
#include "app/player_application.h"
#include "running_service.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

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

void saveScreen(const QString& name) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(LUMEQ_TEST_SHOTS "/%1.png").arg(name));
}

TEST(ChannelRoad, AClickOnAChannelPlaysItAndTheTitleLineShowsItsName) {
    // The service on the ports the program is built to use.
    RunningService service({}, ServicePorts{8470, 8471, 8472});
    ASSERT_TRUE(service.waitUntilOnAir()) << service.log().toStdString();

    PlayerApplication player;
    ASSERT_TRUE(player.start());
    QtListWindow* list = player.listWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list->form2().Picture1.visible(); }, std::chrono::seconds(60)))
        << "the list page was never shown";
    saveScreen("road-list-shown");

    for (const QString& channel : {QStringLiteral("Lumeq Haber"), QStringLiteral("Türkü FM")}) {
        SCOPED_TRACE(channel.toStdString());
        ASSERT_TRUE(clickChannel(list->webBrowser1(), channel)) << "no link for the channel in the list page";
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

}  // namespace
}  // namespace lumeq::test
