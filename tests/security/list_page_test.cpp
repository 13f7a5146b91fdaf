// The list page is the one part of the program a stranger's server writes. What
// its links and scripts can reach, tried on the program as it runs (libmpv, Qt
// WebEngine, real windows) with a list page served over loopback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTest>
#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "app/player_application.h"
#include "channels/qt_list_window.h"
#include "support/loopback_http_server.h"
#include "support/test_streams.h"
#include "support/x11_tools.h"
#include "web_panes/qt_web_panes.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 60s;  // the engine starts slowly on a loaded machine
// How long the program is watched for something that must not happen.
constexpr auto kWatch = 3s;

const QString kBanner = QStringLiteral(".......Lumeq.Live.Tv.......");
const QString kChannel = QStringLiteral("Test Kanal");
const QString kCanary = QStringLiteral("KANARYA");

// Spins the event loop for the whole time.
void watch(std::chrono::milliseconds time) { waitUntil([] { return false; }, time); }

// A link of the hostile list page: its id and where it leads after the "#".
struct Link {
    QString id;
    QString stream;
};

// The media and pages, made once for the suite: a canary clip that would play
// and show its name if anything opened it, a good channel, and the list page.
struct Site {
    TestStreams streams;
    std::optional<LoopbackHttpServer> server;
    QFile canaryHandle;  // an open descriptor of the canary, for fd://
    std::vector<Link> localLinks;
    std::vector<Link> playlistLinks;
    QString channelAddress;

    QString url(const QString& path) const { return QString::fromStdString(server->url(path)); }
    Form2Pages pages() const { return {url("list.html"), url("reklam.html"), url("help.html")}; }
};
Site* site = nullptr;

bool write(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

QByteArray anchors(const std::vector<Link>& links) {
    QByteArray html;
    for (const Link& link : links)
        html += "<a id='" + link.id.toUtf8() + "' href='#" + link.stream.toUtf8() + "'>" + link.id.toUtf8() + "</a>\n";
    return html;
}

class ListPage : public testing::Test {
protected:
    static void SetUpTestSuite() {
        site = new Site;
        TestStreams& s = site->streams;
        ASSERT_TRUE(s.makeClip("kanarya.mkv", {.seconds = 30, .title = kCanary})) << s.error().toStdString();
        ASSERT_TRUE(s.makeClip("kanal.mkv", {.seconds = 30, .title = kChannel})) << s.error().toStdString();
        ASSERT_TRUE(QFile::copy(s.pathOf("kanarya.mkv"), s.pathOf("x")));
        // "./x" is the canary from where the program runs.
        ASSERT_TRUE(QDir::setCurrent(s.root()));
        site->canaryHandle.setFileName(s.pathOf("kanarya.mkv"));
        ASSERT_TRUE(site->canaryHandle.open(QIODevice::ReadOnly));
        site->server.emplace(s.root());

        const QString canary = s.pathOf("kanarya.mkv");
        site->localLinks = {
            {"file", "file://" + canary},
            {"passwd", "file:///etc/passwd"},
            {"av", "av://lavfi:sine=frequency=440"},
            {"lavfi", "lavfi:sine"},
            {"edl", "edl://" + canary},
            {"fd", "fd://" + QString::number(site->canaryHandle.handle())},
            {"v4l2", "v4l2:///dev/video0"},
            {"path", canary},
            {"etc", "/etc/passwd"},
            {"relative", "./x"},
            {"memory", "memory://#EXTM3U"},
            {"upper", "FILE://" + canary},
        };
        // Network playlists that point at the canary on the local disk.
        ASSERT_TRUE(write(s.pathOf("liste.m3u"), canary.toUtf8() + "\n"));
        ASSERT_TRUE(write(s.pathOf("canli.m3u8"), "#EXTM3U\n#EXT-X-TARGETDURATION:30\n#EXTINF:30,\nfile://" +
                                                      canary.toUtf8() + "\n#EXT-X-ENDLIST\n"));
        site->playlistLinks = {{"m3u", site->url("liste.m3u")}, {"hls", site->url("canli.m3u8")}};
        site->channelAddress = site->url("kanal.mkv");

        const QByteArray list = "<!doctype html><html><head><meta charset='utf-8'></head><body>\n"
                                "<input type='file' id='dosya' onclick='window.dosyaTiklandi = true'>\n" +
                                anchors(site->localLinks) + anchors(site->playlistLinks) +
                                anchors({{"kanal", site->channelAddress}}) +
                                "<a id='blank' href='/baska.html' target='_blank'>blank</a>\n"
                                "<button id='popup' onclick=\"window.open('/baska.html')\">popup</button>\n"
                                "</body></html>";
        ASSERT_TRUE(write(s.pathOf("list.html"), list));
        ASSERT_TRUE(write(s.pathOf("reklam.html"), "<!doctype html><html><body>Reklam</body></html>"));
        ASSERT_TRUE(write(s.pathOf("baska.html"), "<!doctype html><html><body>Başka</body></html>"));
    }
    static void TearDownTestSuite() {
        delete site;
        site = nullptr;
    }

    void SetUp() override {
        player.emplace(webPanes, site->pages());
        ASSERT_TRUE(player->start());
        QObject::connect(&player->form1().media(), &MediaPlayer::playStateChange,
                         [this](int state) { states.push_back(state); });
        QObject::connect(&player->view().timer1(), &QTimer::timeout,
                         [this] { titles.insert(QString::fromStdU32String(text(player->shared().last_title))); });
        ASSERT_TRUE(waitUntil([&] { return list().form2().Picture1.visible(); }, kPatience))
            << "the list page was never shown";
    }

    QtListWindow& list() { return *player->listWindow(); }
    QWebEnginePage* page() { return webPanes.made()->list().page(); }

    QVariant run(const QString& script) {
        auto result = std::make_shared<std::optional<QVariant>>();  // the answer may come after a timed-out wait
        page()->runJavaScript(script, [result](const QVariant& v) { *result = v; });
        EXPECT_TRUE(waitUntil([&] { return result->has_value(); }, kPatience)) << script.toStdString();
        return result->value_or(QVariant());
    }
    void click(const QString& id) { run(QStringLiteral("document.getElementById('%1').click()").arg(id)); }
    // A click with the mouse, as a user's, in the middle of the element.
    void clickAsAUser(const QString& id) {
        const QVariantList centre =
            run(QStringLiteral("(() => { const r = document.getElementById('%1').getBoundingClientRect();"
                               " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
                    .arg(id))
                .toList();
        ASSERT_EQ(centre.size(), 2);
        QWidget* surface = webPanes.made()->list().focusProxy();
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(centre[0].toInt(), centre[1].toInt()));
    }
    std::string picked() { return text(player->shared().last_list_url); }

    // Clicks the link and waits until the channel pick has taken the new location in.
    void pick(const Link& link) {
        click(link.id);
        ASSERT_TRUE(waitUntil([&] { return picked().ends_with(("#" + link.stream).toStdString()); }, kPatience))
            << "the pick never saw the location; it holds " << picked();
    }

    bool everReached(std::initializer_list<int> wanted) const {
        for (int state : states)
            if (std::find(wanted.begin(), wanted.end(), state) != wanted.end()) return true;
        return false;
    }

    int visibleWindows() const {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) count += w->isVisible() ? 1 : 0;
        return count;
    }

    QtWebPanesMaker webPanes;  // the real panes, made in this process
    std::optional<PlayerApplication> player;
    std::vector<int> states;  // every play state the player went through
    std::set<QString> titles;  // every name the title line took
};

TEST_F(ListPage, LinksToLocalFilesDevicesAndEnginePseudoProtocolsOpenNothing) {
    for (const Link& link : site->localLinks) {
        SCOPED_TRACE(link.stream.toStdString());
        pick(link);
        // The engine was never asked to open it: it went straight to "nothing playing"
        // (once the engine exists: a pick right after the list shows may come first).
        EXPECT_TRUE(waitUntil([&] { return player->form1().media().playState() == Ready; }, kPatience));
        EXPECT_FALSE(everReached({Transitioning, Buffering, Playing, Paused}));
    }
    watch(kWatch);
    EXPECT_FALSE(everReached({Transitioning, Buffering, Playing, Paused}));
    EXPECT_EQ(player->form1().Label1.text(), kBanner);
    EXPECT_FALSE(titles.contains(kCanary));

    // The engine itself works: a channel of the page plays.
    pick({"kanal", site->channelAddress});
    EXPECT_TRUE(waitUntil([&] { return player->form1().media().playState() == Playing; }, kPatience));
    EXPECT_TRUE(waitUntil([&] { return titles.contains(kChannel); }, kPatience));
}

TEST_F(ListPage, NetworkPlaylistsThatPointAtLocalFilesPlayNoneOfThem) {
    for (const Link& link : site->playlistLinks) {
        SCOPED_TRACE(link.stream.toStdString());
        pick(link);
        // Opened, as any network address; then given up without playing.
        EXPECT_TRUE(waitUntil([&] {
            const int state = player->form1().media().playState();
            return state != Transitioning && state != Buffering;
        }, kPatience));
        watch(kWatch);
        EXPECT_FALSE(everReached({Playing}));
        EXPECT_FALSE(titles.contains(kCanary));
    }
}

TEST_F(ListPage, OpensNoPopUpWindowsAndStaysWhereItIs) {
    int asked = 0;
    QObject::connect(page(), &QWebEnginePage::newWindowRequested, [&](QWebEngineNewWindowRequest&) { ++asked; });
    const int windows = visibleWindows();
    const std::string location = picked();

    click("blank");
    click("popup");
    run(QStringLiteral("window.open('/baska.html', 'yeni', 'width=300,height=200'); 0"));
    ASSERT_TRUE(waitUntil([&] { return asked >= 3; }, kPatience)) << "the page's requests never reached the engine";
    watch(kWatch);

    EXPECT_EQ(visibleWindows(), windows);
    EXPECT_FALSE(site->server->requests().contains("/baska.html")) << "a window loaded the page";
    EXPECT_EQ(picked(), location);
    EXPECT_TRUE(QString::fromStdString(picked()).endsWith("/list.html"));
}

TEST_F(ListPage, ScriptDialogsAndFileChoosersOpenNoWindow) {
    // A dialog that did open would hold everything until answered: it is closed
    // here, and counted.
    int dialogs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++dialogs;
            modal->close();
        }
    });
    closer.start(100);
    const int windows = visibleWindows();

    EXPECT_EQ(run(QStringLiteral("alert('uyarı'); 'sürdü'")).toString(), "sürdü");
    EXPECT_EQ(run(QStringLiteral("confirm('emin misiniz?')")).toBool(), false);
    EXPECT_TRUE(run(QStringLiteral("prompt('adınız?', 'x')")).isNull());
    // A file chooser opens only on a user's own click.
    clickAsAUser(QStringLiteral("dosya"));
    EXPECT_TRUE(waitUntil([&] { return run(QStringLiteral("window.dosyaTiklandi === true")).toBool(); }, kPatience))
        << "the click never reached the page";
    watch(kWatch);

    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(visibleWindows(), windows);
}

TEST_F(ListPage, HasNoBridgeIntoTheProgramNorTheDisk) {
    EXPECT_EQ(run(QStringLiteral("typeof qt")).toString(), "undefined");
    EXPECT_EQ(run(QStringLiteral("typeof QWebChannel")).toString(), "undefined");
    EXPECT_EQ(run(QStringLiteral("typeof (window.qt && window.qt.webChannelTransport)")).toString(), "undefined");

    run(QStringLiteral("window.okunan = 'bekliyor'; fetch('file:///etc/passwd').then(r => r.text())"
                       ".then(t => { window.okunan = 'read ' + t.length; }, () => { window.okunan = 'refused'; }); 0"));
    QString outcome;
    EXPECT_TRUE(waitUntil([&] { return (outcome = run(QStringLiteral("window.okunan")).toString()) != "bekliyor"; },
                          kPatience));
    EXPECT_EQ(outcome, "refused");
}

}  // namespace
}  // namespace lumeq::test
