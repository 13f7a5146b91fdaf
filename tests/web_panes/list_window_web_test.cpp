// The real list window: Qt WebEngine panes loading pages from a loopback server,
// real widgets under the test display's window manager.
#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSemaphore>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <xcb/xcb.h>

#include <memory>
#include <optional>

#include "channels/channel_pick.h"
#include "channels/qt_list_window.h"
#include "support/fake_window_platform.h"
#include "support/loopback_http_server.h"
#include "web_panes/qt_web_panes.h"

namespace lumeq {
namespace {

// Every qWaitFor and qWaitForWindowExposed below uses this as its limit, so each failing wait
// costs up to 30 s before the test reports it.
constexpr int kPatience = 30000;  // ms; generous, the engine starts slowly on a loaded machine

// Both paths are keys of the fixture's page map; the list path is also the one the gate can hold
// back.
const QString kListPath = QStringLiteral("/livetv/list1.php");
const QString kAdvertPath = QStringLiteral("/reklam/reklam1.php");

// Each anchor's id is what click() and the location test name. The hrefs cover a second '#', an
// escaped '#', a space, non-ASCII letters, an empty fragment, escaped unreserved characters, an
// entity-escaped '&' and a query before a fragment, so the pane's location must match whatever the
// page's own location.href makes of each.
const QByteArray kListHtml = R"(<!doctype html><html><head><meta charset="utf-8"></head><body>
<a id="kanal1" href="#http://127.0.0.1:9/kanal1.ts">Kanal 1</a>
<a id="hash2" href="#a#b">a#b</a>
<a id="escaped" href="#a%23b">a%23b</a>
<a id="space" href="#a b">a b</a>
<a id="letters" href="#çay ğış">çay</a>
<a id="empty" href="#">empty</a>
<a id="unreserved" href="#%41%7E%2f">%41</a>
<a id="stream" href="#http://h/a?b=c&amp;d=%20e">stream</a>
<a id="query" href="?q=x y#s">query</a>
</body></html>)";
// The body text "Reklam" is what the shared-renderer test reads back from the strip pane.
const QByteArray kAdvertHtml = "<!doctype html><html><body style='background:#ffd'>Reklam</body></html>";

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort() {
    // QTcpServer::listen with no port takes any free one. The probe closes its listener when it
    // goes out of scope at return, leaving a port the system just handed out with nothing on it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

QVariant runJavaScript(QWebEnginePage* page, const QString& script) {
    // Shared with the callback, which may come after a timed-out wait.
    auto result = std::make_shared<std::optional<QVariant>>();
    // The callback runs later, on the event loop, which qWaitFor keeps turning.
    page->runJavaScript(script, [result](const QVariant& v) { *result = v; });
    // On a timeout the failure names the script, and an invalid QVariant is returned, so the
    // caller's own check fails too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, kPatience)) << script.toStdString();
    return result->value_or(QVariant());
}

xcb_connection_t* x11Connection() {
    // This is Qt's own xcb connection, so it reaches only on the X11 platform.
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atomNamed(const char* name) {
    xcb_connection_t* c = x11Connection();
    // only_if_exists is 0, so the atom is created when the server has none by that name.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t a = r->atom;
    // xcb replies are malloc'd and belong to the caller.
    free(r);
    return a;
}

std::vector<xcb_atom_t> netWmState(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    // The length is in 32-bit units, so up to 64 atoms are read. winId() gives the widget's native
    // X window.
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window.winId(), atomNamed("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    std::vector<xcb_atom_t> atoms;
    // A window without the property gets a reply of type none, which leaves the list empty.
    if (r && r->type == XCB_ATOM_ATOM) {
        auto* data = static_cast<xcb_atom_t*>(xcb_get_property_value(r));
        // The value length is in bytes, so dividing by the atom size gives the count.
        atoms.assign(data, data + xcb_get_property_value_length(r) / sizeof(xcb_atom_t));
    }
    free(r);
    return atoms;
}

// Each test gets one real list window with real web panes. Pages come from the page map through
// the loopback server's hook, and the player lives on a fake window platform.
class ListWindowOnScreen : public testing::Test {
protected:
    // The player's place (200, 100) is what the docking test counts from.
    ListWindowOnScreen() {
        playerPlatform.move({200, 100});
        pages[kListPath] = {200, "text/html; charset=utf-8", kListHtml, {}};
        pages[kAdvertPath] = {200, "text/html; charset=utf-8", kAdvertHtml, {}};
    }
    // The destructor body runs before the members are destroyed, so a server thread still held on
    // the list page is let go before the server goes.
    ~ListWindowOnScreen() override { openListPage(); }

    // server.url takes the path without its leading '/'.
    QString served(const QString& path) const { return QString::fromStdString(server.url(path.mid(1))); }
    // The order is the list, the advert, then the help page, which the help button opens.
    Form2::Pages servedPages() const {
        return {served(kListPath), served(kAdvertPath), served(QStringLiteral("/help/help.php"))};
    }

    // The list page is answered only once the test opens the gate. The server
    // has a thread of its own, which waits there.
    void holdListPage() { listGate = std::make_shared<QSemaphore>(0); }
    void openListPage() {
        // Any positive count would do, since the hook puts back each permit it takes; so every
        // request held there passes, and every later one does too.
        if (listGate) listGate->release(1000);
    }

    void start(Form2::Pages windowPages) {
        // The hook copies the page map as it stands now and runs on the server's thread, so tests
        // must change pages before calling start; only the gate stays shared.
        server.setHook([pages = pages, gate = listGate](const QString& path) -> std::optional<test::HttpReply> {
            if (gate && path == kListPath) {
                gate->acquire();
                gate->release();
            }
            if (pages.contains(path)) return pages.value(path);
            return std::nullopt;  // the empty folder: 404
        });
        // The callbacks record each address the player is asked to open, count the list button's
        // rests, and note the list pane's location at each call of the last one.
        list = std::make_unique<QtListWindow>(
            Form2::PlayerSide{player, pictures, [this](const QString& a) { opened.push_back(a); },
                              [this] { ++listButtonRests; },
                              [this] { kanalSaw.push_back(list->form2().listPaneLocation()); }},
            std::move(windowPages));
        list->form2().load();
        list->form2().setVisible(true);
        // The panes are made only after the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list->view(), kPatience));
        list->startWebEngine(webPanes);
    }

    void waitUntilShown() {
        // The list pane becoming visible is what every test takes as "the panes are shown".
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view().picture1()->isVisible(); }, kPatience));
    }

    // childAt returns the deepest widget, so a point over a pane gives something inside it; hence
    // the isAncestorOf checks.
    QWidget* at(int x, int y) { return list->view().childAt(x, y); }
    QString labelTextAt(int x, int y) {
        auto* label = qobject_cast<QLabel*>(at(x, y));
        return label ? label->text() : QString();
    }
    QString location() { return QString::fromStdString(list->form2().listPaneLocation().value_or("<unreadable>")); }
    // This blocks on the page's own JavaScript for up to kPatience.
    QString href() { return runJavaScript(webPanes.made()->list().page(), QStringLiteral("location.href")).toString(); }
    void click(const char* id) {
        // This does not wait; callers wait for the location to change.
        webPanes.made()->list().page()->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
    }
    bool failureLayoutShown() {
        // Both the form's value (160) and the help button's place in the view must show the
        // failure layout; the normal layout has Command1 at 424.
        return list->form2().Command1.top() == 160 && list->view().command1()->geometry() == QRect(112, 160, 81, 25);
    }

    // Order matters: the folder exists before the server that serves it, and the list window,
    // declared last, is destroyed first, before the panes and the server.
    QTemporaryDir emptyFolder;
    test::LoopbackHttpServer server{emptyFolder.path()};
    QHash<QString, test::HttpReply> pages;
    std::shared_ptr<QSemaphore> listGate;
    test::FakeWindowPlatform playerPlatform;
    // 4600 twips wide, which the docking test turns into pixels.
    TwipsWindow player{playerPlatform, 4600, 4350};
    SkinPictures pictures = SkinPictures::load();
    std::vector<QString> opened;
    int listButtonRests = 0;
    std::vector<std::optional<std::string>> kanalSaw;
    QtWebPanesMaker webPanes;  // the real panes, made in this process
    std::unique_ptr<QtListWindow> list;
};

TEST_F(ListWindowOnScreen, ShowsConnectingWhileTheListPageLoadsThenThePanes) {
    // The gate must be set before start, since start copies it into the hook.
    holdListPage();
    start(servedPages());
    // Once the request has arrived with its reply held back, the connecting state is what the
    // window shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().count(kListPath) == 1; }, kPatience));

    EXPECT_EQ(labelTextAt(100, 145), "Bağlanıyor...");
    EXPECT_FALSE(list->view().picture1()->isVisible());
    EXPECT_FALSE(list->view().picture2()->isVisible());
    EXPECT_TRUE(webPanes.made()->list().busy());

    // The reply goes out, and the panes should replace the connecting label.
    openListPage();
    waitUntilShown();
    EXPECT_TRUE(list->view().picture2()->isVisible());
    // The list pane covers the connecting label and shows rows 26 to 224; the
    // strip lies over the rest of the list frame.
    EXPECT_TRUE(list->view().picture1()->isAncestorOf(at(100, 145)));
    EXPECT_TRUE(list->view().picture1()->isAncestorOf(at(150, 224)));
    EXPECT_TRUE(list->view().picture2()->isAncestorOf(at(150, 227)));
    // The timer is running once the panes have been shown.
    EXPECT_TRUE(list->form2().timer1Enabled());
}

TEST_F(ListWindowOnScreen, BothPanesPagesShareOneRendererProcess) {
    start(servedPages());
    waitUntilShown();
    QWebEnginePage* listPage = webPanes.made()->list().page();
    QWebEnginePage* stripPage = webPanes.made()->strip().page();
    // The wait covers the strip's request, a started renderer (pid above 0) and an idle strip, so
    // the pids compared next are real.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().count(kAdvertPath) == 1; }, kPatience));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stripPage->renderProcessPid() > 0 && !webPanes.made()->strip().busy(); },
                                kPatience));
    EXPECT_EQ(runJavaScript(stripPage, QStringLiteral("document.body.textContent")).toString(), "Reklam");
    // Equal pids mean one renderer process serves both panes.
    EXPECT_EQ(stripPage->renderProcessPid(), listPage->renderProcessPid());
}

TEST_F(ListWindowOnScreen, EachLabelShowsItsWholeText) {
    start(servedPages());
    const QList<QLabel*> labels = list->view().findChildren<QLabel*>();
    // Exactly three labels are expected, and each must fit its text in width and its font's
    // height.
    ASSERT_EQ(labels.size(), 3);
    for (QLabel* label : labels) {
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
        EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
    }
}

TEST_F(ListWindowOnScreen, AChannelClickHandsKanalThePageAddressHashAndStream) {
    start(servedPages());
    waitUntilShown();
    click("kanal1");

    // The recorded location is the list page's address with the link's fragment, which pickChannel
    // turns into the stream address alone.
    const std::string expected = (served(kListPath) + "#http://127.0.0.1:9/kanal1.ts").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kanalSaw.empty() && kanalSaw.back() == expected; }, kPatience));
    Module1 m;
    EXPECT_EQ(pickChannel(m, kanalSaw.back()), std::optional<std::string>("http://127.0.0.1:9/kanal1.ts"));
}

TEST_F(ListWindowOnScreen, LocationIsWhatThePageItselfHasInLocationHref) {
    start(servedPages());
    waitUntilShown();
    EXPECT_EQ(location().toStdString(), href().toStdString());

    // Each link leads somewhere other than the one before it, since the wait needs the location to
    // change.
    for (const char* id : {"hash2", "escaped", "space", "letters", "empty", "unreserved", "stream", "query"}) {
        SCOPED_TRACE(id);
        const QString before = location();
        click(id);
        // The pane must also be idle, so the next read of href sees the settled page.
        ASSERT_TRUE(QTest::qWaitFor([&] { return location() != before && !webPanes.made()->list().busy(); }, kPatience));
        const std::string pageHref = href().toStdString();
        EXPECT_EQ(location().toStdString(), pageHref);
        // The pane told of the change: the last status-text change saw it.
        ASSERT_FALSE(kanalSaw.empty());
        EXPECT_EQ(kanalSaw.back(), pageHref);
    }
}

// Both ways of failing, a refused connection and a 404, must give the same layout.
struct FailingList {
    const char* name;
    bool refused;  // else the page answers 404
};

class ListWindowFailure : public ListWindowOnScreen, public testing::WithParamInterface<FailingList> {};

TEST_P(ListWindowFailure, FailingListPageGivesTheFailureLayoutWithAWorkingHelpButton) {
    Form2::Pages windowPages = servedPages();
    // The list address points at a port nobody listens on.
    if (GetParam().refused)
        windowPages.list = QStringLiteral("http://127.0.0.1:%1%2").arg(closedPort()).arg(kListPath);
    else
        pages.remove(kListPath);
    start(windowPages);

    ASSERT_TRUE(QTest::qWaitFor([&] { return failureLayoutShown(); }, kPatience));
    EXPECT_TRUE(list->view().command1()->isVisible());
    EXPECT_EQ(list->view().command1()->text(), "Yardım");
    EXPECT_EQ(labelTextAt(120, 140), "Bağlantı Kurulamadı");
    EXPECT_FALSE(list->view().picture1()->isVisible());
    EXPECT_FALSE(list->view().picture2()->isVisible());
    EXPECT_FALSE(list->form2().timer1Enabled());
    // "Bağlanıyor..." has left the visible area.
    EXPECT_NE(labelTextAt(100, 145), "Bağlanıyor...");

    // The help button must work in the failure layout, opening the help page's address exactly
    // once.
    QTest::mouseClick(list->view().command1(), Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<QString>{served(QStringLiteral("/help/help.php"))});
}

INSTANTIATE_TEST_SUITE_P(Causes, ListWindowFailure,
                         testing::Values(FailingList{"Refused", true}, FailingList{"NotFound", false}),
                         [](const testing::TestParamInfo<FailingList>& test) { return std::string(test.param.name); });

// A frame of the list page that cannot be loaded fails the page as its own
// failure would: the failure is told before the pane is ever shown.
struct FailingFrame {
    const char* name;
    bool hostDown;  // else the server hangs up on the frame's request
};

class ListWindowFrameFailure : public ListWindowOnScreen, public testing::WithParamInterface<FailingFrame> {};

TEST_P(ListWindowFrameFailure, GivesTheFailureLayoutWithThePanesNeverShown) {
    // With hostDown the hang-up page set next goes unused; otherwise the frame's request gets a
    // hang-up.
    const QString frame = GetParam().hostDown ? QStringLiteral("http://127.0.0.1:%1/cerceve.html").arg(closedPort())
                                              : served(QStringLiteral("/cerceve.html"));
    test::HttpReply hangUp;
    hangUp.fault = test::HttpReply::Fault::HangUp;
    pages[QStringLiteral("/cerceve.html")] = hangUp;
    pages[kListPath].body = "<!doctype html><html><body><p>Kanallar</p><iframe src='" + frame.toUtf8() +
                            "'></iframe></body></html>";
    start(servedPages());

    ASSERT_TRUE(QTest::qWaitFor([&] { return failureLayoutShown(); }, kPatience));
    // Hidden now, and the poll that shows them has stopped: they were never shown.
    EXPECT_FALSE(list->view().picture1()->isVisible());
    EXPECT_FALSE(list->view().picture2()->isVisible());
    EXPECT_FALSE(list->form2().timer1Enabled());
    EXPECT_EQ(labelTextAt(120, 140), "Bağlantı Kurulamadı");
    // A failed frame does not make the window ask for the list page again.
    EXPECT_EQ(server.requests().count(kListPath), 1);
}

INSTANTIATE_TEST_SUITE_P(Causes, ListWindowFrameFailure,
                         testing::Values(FailingFrame{"HostDown", true}, FailingFrame{"HungUp", false}),
                         [](const testing::TestParamInfo<FailingFrame>& test) { return std::string(test.param.name); });

TEST_F(ListWindowOnScreen, FramesThatLoadOrNeverStartLeaveThePageShown) {
    // Only the same-site frame has a page to serve. The other frames either load, show an error
    // page or never start, and none may fail the list page.
    pages[QStringLiteral("/cerceve.html")] = {200, "text/html; charset=utf-8", "<p>çerçeve</p>", {}};
    const QByteArray sameSite = served(QStringLiteral("/cerceve.html")).toUtf8();
    // localhost is another site than 127.0.0.1: its frame is out of the page's sight.
    const QByteArray otherSite = "http://localhost:" + QByteArray::number(server.port()) + "/cerceve.html";
    // An HTTP error: the engine shows what the server sent, as a page.
    const QByteArray notFound = served(QStringLiteral("/yok.html")).toUtf8();
    // A lazy frame far below the visible part never starts loading.
    const QByteArray lazyHostDown = "http://127.0.0.1:" + QByteArray::number(closedPort()) + "/x";
    pages[kListPath].body = "<!doctype html><html><body><iframe src='" + sameSite + "'></iframe><iframe src='" +
                            otherSite + "'></iframe><iframe src='" + notFound +
                            "'></iframe><iframe></iframe><iframe srcdoc='<p>x</p>'></iframe>"
                            "<div style='height:5000px'></div><iframe loading='lazy' src='" + lazyHostDown +
                            "'></iframe></body></html>";
    start(servedPages());

    waitUntilShown();
    // 424 is the normal layout's Command1 top, against 160 on failure.
    EXPECT_EQ(list->form2().Command1.top(), 424);
    EXPECT_TRUE(list->form2().timer1Enabled());
    // The 404 frame was really requested, so its answer was loaded as a page rather than missed.
    EXPECT_TRUE(server.requests().contains(QStringLiteral("/yok.html")));
}

TEST_F(ListWindowOnScreen, FailingLinkAfterThePanesWereShownKeepsThemAndPutsHelpOverTheList) {
    start(servedPages());
    waitUntilShown();
    // The pane is sent to a closed port after it has been shown.
    webPanes.made()->list().page()->runJavaScript(
        QStringLiteral("location.href = 'http://127.0.0.1:%1/yok'").arg(closedPort()));

    ASSERT_TRUE(QTest::qWaitFor([&] { return failureLayoutShown(); }, kPatience));
    EXPECT_TRUE(list->view().picture1()->isVisible());
    EXPECT_TRUE(list->view().picture2()->isVisible());
    // The help button now lies over the list pane, while both panes stay visible.
    EXPECT_EQ(at(120, 170), list->view().command1());
    // The failure label stays beneath the list pane.
    EXPECT_TRUE(list->view().picture1()->isAncestorOf(at(120, 140)));
    // The poll stops on this failure too.
    EXPECT_FALSE(list->form2().timer1Enabled());
}

TEST_F(ListWindowOnScreen, AdvertFailureChangesNothing) {
    Form2::Pages windowPages = servedPages();
    // Only the advert's address fails; the list page is served as usual.
    windowPages.advert = QStringLiteral("http://127.0.0.1:%1%2").arg(closedPort()).arg(kAdvertPath);
    start(windowPages);
    QSignalSpy advertFinished(&webPanes.made()->strip(), &QWebEngineView::loadFinished);
    waitUntilShown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !advertFinished.isEmpty(); }, kPatience));
    // loadFinished's first argument is false when the load failed.
    EXPECT_FALSE(advertFinished.first().first().toBool());

    // The layout stays the normal one: Command1 at 424 and Label3 at 400.
    EXPECT_EQ(list->form2().Command1.top(), 424);
    EXPECT_EQ(list->form2().Label3.top(), 400);
    EXPECT_TRUE(list->form2().timer1Enabled());
    EXPECT_TRUE(list->view().picture2()->isVisible());
}

TEST_F(ListWindowOnScreen, DocksAtLoadAndAgainOnItsOwnTitleDoubleClick) {
    start(servedPages());
    // Player Left 3000 + Width 4600 twips = 506 2/3 pixels; level with its top.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->view().pos() == QPoint(507, 100); }, kPatience))
        << list->view().pos().x() << "," << list->view().pos().y();
    EXPECT_EQ(list->view().size(), QSize(307, 290));

    // The list window is moved away first, so the redock shows.
    list->view().move(700, 500);
    playerPlatform.move({300, 200});
    player.setWidth(5000);
    QWidget* titleArt = at(150, 60);
    ASSERT_NE(titleArt, nullptr);
    QTest::mouseDClick(titleArt, Qt::LeftButton, {}, {150, 60});
    // The player at (300, 200) is 4500 twips; with 5000 twips of width that makes 9500 twips, 633
    // 1/3 pixels, so 633.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->view().pos() == QPoint(633, 200); }, kPatience))
        << list->view().pos().x() << "," << list->view().pos().y();
    // Docking moves the list window and leaves the player's width as it was.
    EXPECT_EQ(player.width(), 5000);
}

TEST_F(ListWindowOnScreen, CloseImageHidesTheWindowAndRestsTheListButton) {
    start(servedPages());
    QWidget* closeImage = at(290, 10);
    ASSERT_NE(closeImage, nullptr);
    // The click at (8, 5) is in the close image's own coordinates, inside its 22x17 area.
    EXPECT_EQ(closeImage->geometry(), QRect(282, 5, 22, 17));
    QTest::mouseClick(closeImage, Qt::LeftButton, {}, {8, 5});
    EXPECT_FALSE(list->view().isVisible());
    EXPECT_EQ(listButtonRests, 1);

    // The list button shows it again where it was, not docked anew.
    list->view().move(650, 420);
    list->form2().setVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list->view(), kPatience));
    // Showing it again keeps the place it was moved to, (650, 420), rather than docking it anew.
    EXPECT_EQ(list->view().pos(), QPoint(650, 420));
}

TEST_F(ListWindowOnScreen, AWindowSystemCloseRequestActsAsTheCloseImage) {
    start(servedPages());
    // close() returns false because the close is refused, yet the window hides and the list button
    // rests as with the close image.
    EXPECT_FALSE(list->view().close());
    EXPECT_FALSE(list->view().isVisible());
    EXPECT_EQ(listButtonRests, 1);
    list->form2().setVisible(true);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&list->view(), kPatience));
}

TEST_F(ListWindowOnScreen, StaysOutOfTheTaskBarAndAmongOrdinaryWindowsEachTimeItIsShown) {
    start(servedPages());
    const xcb_atom_t skipTaskBar = atomNamed("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t above = atomNamed("_NET_WM_STATE_ABOVE");
    // The state is checked on the first showing and again after a hide and show, so it must be set
    // anew each time.
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        std::vector<xcb_atom_t> state;
        // The state is read again until skip-taskbar appears, since the property may be set after
        // the window is exposed.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            state = netWmState(list->view());
            return std::find(state.begin(), state.end(), skipTaskBar) != state.end();
        }, kPatience));
        EXPECT_EQ(std::find(state.begin(), state.end(), above), state.end());
        EXPECT_TRUE(list->view().windowFlags() & Qt::FramelessWindowHint);

        list->form2().setVisible(false);
        list->form2().setVisible(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list->view(), kPatience));
    }
}

}  // namespace
}  // namespace lumeq
