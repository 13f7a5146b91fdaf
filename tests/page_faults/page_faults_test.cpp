// Faults of the page server as the whole program meets them: the program as it
// runs (libmpv, Qt WebEngine, real windows) with its service host played by a
// server that misbehaves. While each fault plays out, the player window's 125 ms
// timer is watched: its largest gap between two ticks tells whether the user
// interface stalled. Afterwards the list window must be in the state its design
// gives that fault, a channel must still play and every button must still answer.
//
// The server takes the program's own service host port, which everyone's tests
// on a machine share. Run alone:
//   flock /tmp/lumeq-ports.lock scripts/with-display.sh env QTWEBENGINE_DISABLE_SANDBOX=1
//     QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu build/tests/page_faults/page_faults_test
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

#include "app/player_application.h"
#include "channels/qt_list_window.h"
#include "player_buttons.h"
#include "support/loopback_http_server.h"
#include "support/test_streams.h"
#include "support/tick_gaps.h"
#include "support/url_catcher.h"
#include "support/x11_tools.h"
#include "ui/addresses.h"
#include "web_panes/qt_web_panes.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kMaxGap = 250ms;
constexpr auto kPatience = 60s;  // the engine starts slowly on a loaded machine
// How long a fault that never ends (a page that hangs) is watched.
constexpr auto kHangWatch = 8s;
// How long the program is watched once a fault has shown its outcome.
constexpr auto kSettle = 3s;

const QString kBanner = QStringLiteral(".......Lumeq.Live.Tv.......");
const QString kChannel = QStringLiteral("Test Kanal");

quint16 servicePort() { return static_cast<quint16>(QUrl(serviceHost()).port()); }

bool somebodyListensOn(quint16 port) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    return probe.waitForConnected(2000);
}

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// Spins the event loop for the whole time: the watch of a fault that shows nothing.
void watch(std::chrono::milliseconds time) { waitUntil([] { return false; }, time); }

// One channel's stream, made once for the suite and served on a port of its own.
struct Channel {
    TestStreams streams;
    std::optional<LoopbackHttpServer> server;
    QString address;
};
Channel* channel = nullptr;

HttpReply html(const QByteArray& body) { return {200, "text/html; charset=utf-8", body, {}}; }

HttpReply listHtml(const QByteArray& more = {}) {
    return html("<!doctype html><html><head><meta charset='utf-8'></head><body>"
                "<a id='kanal' href='#" + channel->address.toUtf8() + "'>Test Kanal</a>" + more + "</body></html>");
}
HttpReply advertHtml() { return html("<!doctype html><html><body style='background:#ffd'>Reklam</body></html>"); }
HttpReply failing(HttpReply::Fault fault) {
    HttpReply reply;
    reply.fault = fault;
    return reply;
}

QString listPath() { return QUrl(listPage()).path(); }
QString advertPath() { return QUrl(advertPage()).path(); }

// What the list window shows once a fault has played out.
enum class ListState { Failed, Connecting, Shown };

using Replies = QHash<QString, HttpReply>;

struct PageFault {
    const char* name;
    // The service host's replies by path; nullopt: nothing listens on its port.
    std::function<std::optional<Replies>()> replies;
    ListState outcome;
};

const PageFault kFaults[] = {
    {"ListHostDown", [] { return std::optional<Replies>(); }, ListState::Failed},
    {"ListPageHangs",
     [] { return std::optional<Replies>({{listPath(), failing(HttpReply::Fault::Silence)}, {advertPath(), advertHtml()}}); },
     ListState::Connecting},
    {"ListPageFrameHostDown",
     [] {
         const QByteArray frame =
             "<iframe src='http://127.0.0.1:" + QByteArray::number(closedPort()) + "/cerceve.html'></iframe>";
         return std::optional<Replies>({{listPath(), listHtml(frame)}, {advertPath(), advertHtml()}});
     },
     ListState::Failed},
    {"AdvertHangsUp",
     [] { return std::optional<Replies>({{listPath(), listHtml()}, {advertPath(), failing(HttpReply::Fault::HangUp)}}); },
     ListState::Shown},
    {"AdvertHangs",
     [] { return std::optional<Replies>({{listPath(), listHtml()}, {advertPath(), failing(HttpReply::Fault::Silence)}}); },
     ListState::Shown},
};

class PageFaults : public testing::TestWithParam<PageFault> {
protected:
    static void SetUpTestSuite() {
        channel = new Channel;
        ASSERT_TRUE(channel->streams.makeClip(QStringLiteral("kanal.mkv"), {.seconds = 120, .title = kChannel}))
            << channel->streams.error().toStdString();
        channel->server.emplace(channel->streams.root());
        channel->address = QString::fromStdString(channel->server->url(QStringLiteral("kanal.mkv")));
    }
    static void TearDownTestSuite() {
        delete channel;
        channel = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(QUrl(serviceHost()).host(), QStringLiteral("127.0.0.1")) << "the service host is not served here";
        ASSERT_FALSE(somebodyListensOn(servicePort()))
            << "port " << servicePort() << " is taken: run under flock /tmp/lumeq-ports.lock";
        if (const auto replies = GetParam().replies()) {
            pages.emplace(emptyFolder.path(), servicePort());
            ASSERT_EQ(pages->port(), servicePort());
            pages->setHook([replies = *replies](const QString& path) -> std::optional<HttpReply> {
                if (replies.contains(path)) return replies.value(path);
                return std::nullopt;
            });
        }
    }

    QtListWindow& list() { return *player->listWindow(); }
    Form2& form2() { return list().form2(); }

    // The list window's states as the user sees them, with the model behind them.
    void expectFailureLayout() {
        EXPECT_EQ(form2().Label2.top(), 500);
        EXPECT_EQ(form2().Label3.top(), 130);
        EXPECT_EQ(list().view().command1()->geometry(), QRect(112, 160, 81, 25));
        EXPECT_TRUE(list().view().command1()->isVisible());
        EXPECT_FALSE(list().view().picture1()->isVisible());
        EXPECT_FALSE(list().view().picture2()->isVisible());
        EXPECT_FALSE(form2().timer1Enabled());
    }
    void expectConnecting() {
        auto* label = qobject_cast<QLabel*>(list().view().childAt(100, 145));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Bağlanıyor..."));
        EXPECT_FALSE(list().view().picture1()->isVisible());
        EXPECT_FALSE(list().view().picture2()->isVisible());
        EXPECT_EQ(form2().Command1.top(), 424);
        EXPECT_TRUE(form2().timer1Enabled());
    }
    void expectShown() {
        EXPECT_TRUE(list().view().picture1()->isVisible());
        EXPECT_TRUE(list().view().picture2()->isVisible());
        EXPECT_EQ(form2().Command1.top(), 424);
        EXPECT_EQ(form2().Label3.top(), 400);
        EXPECT_TRUE(form2().timer1Enabled());
    }
    void expectOutcome(ListState state) {
        switch (state) {
        case ListState::Failed: return expectFailureLayout();
        case ListState::Connecting: return expectConnecting();
        case ListState::Shown: return expectShown();
        }
    }

    // Waits for what the fault leads to, then watches the program a little longer.
    bool playOut(ListState state) {
        bool reached = false;
        switch (state) {
        case ListState::Failed:
            reached = waitUntil([&] { return form2().Command1.top() == 160; }, kPatience);
            break;
        case ListState::Connecting:
            reached = waitUntil([&] { return pages->requests().contains(listPath()); }, kPatience);
            watch(kHangWatch);
            break;
        case ListState::Shown:
            reached = waitUntil([&] { return list().view().picture1()->isVisible(); }, kPatience) &&
                      waitUntil([&] { return pages->requests().contains(advertPath()); }, kPatience);
            break;
        }
        watch(kSettle);
        return reached;
    }

    // The text the list pane holds.
    QString paneText() {
        // Shared with the callback, which may come after a timed-out wait.
        auto text = std::make_shared<std::optional<QString>>();
        webPanes.made()->list().page()->runJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                                                   [text](const QVariant& v) { *text = v.toString(); });
        EXPECT_TRUE(waitUntil([&] { return text->has_value(); }, kPatience));
        return text->value_or(QStringLiteral("<no answer>"));
    }

    // A channel picked where the user can pick one: in the list page when it is
    // shown, else handed to the engine as a pick would hand it.
    void pickTheChannel(ListState state) {
        if (state == ListState::Shown)
            webPanes.made()->list().page()->runJavaScript(QStringLiteral("document.getElementById('kanal').click()"));
        else
            player->form1().media().setUrl(channel->address.toStdString());
    }

    QTemporaryDir emptyFolder;
    std::optional<LoopbackHttpServer> pages;
    UrlCatcher browser;
    QtWebPanesMaker webPanes;  // the real panes, made in this process
    std::optional<PlayerApplication> player;
};

TEST_P(PageFaults, TheUserInterfaceNeverStallsAndThePlayerStillPlaysAndAnswers) {
    const PageFault& f = GetParam();
    player.emplace(webPanes);
    ASSERT_TRUE(player->start());
    // The web engine's own start holds the program up once, right after the windows
    // first paint, whatever the pages do: the watch begins after it.
    ASSERT_TRUE(waitUntil([&] { return list().webEngineStarted(); }, kPatience));
    TickGaps gaps(player->view().timer1());
    gaps.restart();

    ASSERT_TRUE(playOut(f.outcome)) << "the fault never showed its outcome";
    expectOutcome(f.outcome);
    if (!pages) {
        EXPECT_EQ(paneText(), QString()) << "the list pane holds an engine error page";
    }
    // Nothing plays yet: the title line shows the banner.
    EXPECT_EQ(player->form1().media().playState(), Undefined);
    EXPECT_EQ(player->form1().Label1.text(), kBanner);

    pickTheChannel(f.outcome);
    EXPECT_TRUE(waitUntil([&] { return player->form1().media().playState() == Playing; }, kPatience))
        << "the channel did not play";
    EXPECT_TRUE(waitUntil([&] { return player->shared().last_title == kChannel.toStdU32String(); }, kPatience))
        << "the title line never took the channel's name";

    // The program's own stall is what counts: the machine may be busy with other work.
    const auto heldUp = gaps.largestHeldUp();
    std::printf("[ fault table ] %-22s largest UI gap %4lld ms held up by the program, %4lld ms on the clock, %d ticks\n",
                f.name, static_cast<long long>(heldUp.count()), static_cast<long long>(gaps.largest().count()),
                gaps.ticks());
    RecordProperty("largest_gap_ms", static_cast<int>(heldUp.count()));
    EXPECT_LE(heldUp, kMaxGap);

    expectEveryButtonAnswers(*player, browser);
    // The buttons changed nothing of the list window's state.
    expectOutcome(f.outcome);
    if (f.outcome == ListState::Failed) {
        // The failure layout's help button still opens the help page.
        QTest::mouseClick(list().view().command1(), Qt::LeftButton);
        EXPECT_EQ(browser.opened.back(), helpPage());
    }
    // The list window never tried again.
    if (pages) {
        EXPECT_EQ(pages->requests().count(listPath()), 1) << pages->requests().join(QStringLiteral(" ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, PageFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<PageFault>& test) { return std::string(test.param.name); });

// The watch itself: a stall of the timer's thread counts in full, whether the
// thread waits or works meanwhile; only a wait for a processor is left out.
enum class Stall { Waits, Works };

class StallWatch : public testing::TestWithParam<Stall> {};

TEST_P(StallWatch, AStallOfTheTimersThreadCountsInFull) {
    constexpr auto kStall = 400ms;
    QTimer timer;
    timer.start(125);
    TickGaps gaps(timer);
    ASSERT_TRUE(waitUntil([&] { return gaps.ticks() >= 2; }, 30s));

    // The thread held up on purpose: the fault the watch is there to see.
    if (GetParam() == Stall::Waits) {
        QThread::msleep(kStall.count());
    } else {
        timespec start{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        for (timespec now = start; (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000 <
                                   kStall.count();)
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    }
    ASSERT_TRUE(waitUntil([&] { return gaps.ticks() >= 3; }, 30s));
    // The watch reads two clocks (the monotonic one and the scheduler's ready-wait), each to the
    // millisecond below: they may come out a millisecond short of the stall.
    EXPECT_GE(gaps.largestHeldUp(), kStall - 1ms);
    EXPECT_GE(gaps.largest(), gaps.largestHeldUp());
}

INSTANTIATE_TEST_SUITE_P(Stalls, StallWatch, testing::Values(Stall::Waits, Stall::Works),
                         [](const testing::TestParamInfo<Stall>& test) {
                             return std::string(test.param == Stall::Waits ? "Waits" : "Works");
                         });

}  // namespace
}  // namespace lumeq::test
