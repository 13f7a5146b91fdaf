// The start's order as the user sees it: both windows are on screen and painted,
// the list window with its "Bağlanıyor..." label, before the slow media and web
// engines start, the web engine's libraries loading beside that first paint once both are
// shown; then the web engine comes from the web panes module as built, the list pane goes
// to the list page and the strip to its own once the list's load has ended. The media engine
// comes only once the list's load has ended, on a pick made before that, or at the latest
// when the list page never answers. And the wait for painted windows itself, on real windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include "app/after_windows_painted.h"
#include "app/player_application.h"
#include "app/web_panes_module.h"
#include "channels/qt_list_window.h"
#include "support/loopback_http_server.h"
#include "ui/addresses.h"

namespace lumeq {
namespace {

constexpr int kPatience = 30000;

bool exposed(QWidget& window) { return window.windowHandle() && window.windowHandle()->isExposed(); }

// The list's first load has ended: its panes show, or its failure layout.
bool listLoadEnded(QtListWindow& list) { return list.form2().Picture1.visible() || !list.form2().timer1Enabled(); }

// The page a frame of the list window shows, as the engine was asked for it.
QUrl requestedIn(QWidget* frame) {
    auto* view = frame->findChild<QWebEngineView*>();
    return view ? view->page()->requestedUrl() : QUrl();
}

TEST(StartOrder, BothWindowsArePaintedBeforeTheWebEngineStartsThenTheListPaneLoadsAndTheStripFollows) {
    WebPanesModule module({QStringLiteral(LUMEQ_WEB_PANES_MODULE)});
    PlayerApplication player(module);
    ASSERT_TRUE(player.start());
    QtListWindow* list = player.listWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->webEngineStarted());
    EXPECT_EQ(player.engine(), nullptr) << "the media engine started before the windows painted";

    // Whenever the engine is seen started, both windows were already on screen.
    bool sawBothExposedBeforeEngine = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!list->webEngineStarted()) {
                sawBothExposedBeforeEngine = exposed(player.view()) && exposed(list->view());
                return false;
            }
            return true;
        },
        kPatience));
    EXPECT_TRUE(sawBothExposedBeforeEngine) << "the web engine started before both windows were on screen";
    EXPECT_EQ(requestedIn(list->view().picture1()), QUrl(listPage()));
    EXPECT_EQ(requestedIn(list->view().picture2()), QUrl()) << "the strip did not wait for the list";
    // Whether the list page loads or fails, the media engine waits for its end, then comes.
    bool engineBeforeListEnd = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (listLoadEnded(*list)) return true;
            engineBeforeListEnd = engineBeforeListEnd || player.engine();
            return false;
        },
        kPatience));
    EXPECT_FALSE(engineBeforeListEnd) << "the media engine started while the list page loaded";
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.engine() != nullptr; }, kPatience))
        << "the media engine did not come after the list's load";
    EXPECT_TRUE(exposed(player.view()));
    EXPECT_TRUE(exposed(list->view()));
    // Whether the list page loads or fails, the strip goes to its page once it has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestedIn(list->view().picture2()) == QUrl(advertPage()); }, kPatience));
}

// The real module, watched: when start-up asks it to prepare, and whether a make
// came before that.
class WatchedModule : public WebPanesMaker {
public:
    void prepare() override {
        ++prepares;
        if (onPrepare) onPrepare();
        module.prepare();
    }
    std::unique_ptr<WebPanes> make(QWidget& window) override {
        madeBeforePrepare = madeBeforePrepare || prepares == 0;
        return module.make(window);
    }

    WebPanesModule module{{QStringLiteral(LUMEQ_WEB_PANES_MODULE)}};
    std::function<void()> onPrepare;
    int prepares = 0;
    bool madeBeforePrepare = false;
};

TEST(StartOrder, TheWebEnginesLibrariesStartLoadingOnceBothWindowsAreShownAndBeforeTheyPaint) {
    WatchedModule module;
    PlayerApplication player(module);
    bool bothShown = false;
    bool engineStarted = true;
    module.onPrepare = [&] {
        QtListWindow* list = player.listWindow();
        bothShown = list && player.view().isVisible() && list->view().isVisible();
        engineStarted = list && list->webEngineStarted();
    };
    ASSERT_TRUE(player.start());
    EXPECT_EQ(module.prepares, 1) << "not asked to prepare during start-up";
    EXPECT_TRUE(bothShown) << "asked before both windows were shown";
    EXPECT_FALSE(engineStarted);
    QtListWindow* list = player.listWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->webEngineStarted(); }, kPatience));
    EXPECT_FALSE(module.madeBeforePrepare);
    EXPECT_EQ(module.prepares, 1);
}

// A list page that never answers: the media engine comes anyway.
class SilentListPageTest : public testing::Test {
protected:
    SilentListPageTest() {
        server.setHook([](const QString&) { return test::HttpReply{.fault = test::HttpReply::Fault::Silence}; });
        pages.list = QString::fromStdString(server.url(QStringLiteral("/livetv/list1.php")));
    }

    // The player started and its web engine with it; the list page still loading.
    QtListWindow& started(PlayerApplication& player) {
        EXPECT_TRUE(player.start());
        QtListWindow* list = player.listWindow();
        EXPECT_NE(list, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->webEngineStarted(); }, kPatience));
        return *list;
    }

    test::LoopbackHttpServer server{QString()};
    Form2Pages pages;
    WebPanesModule module{{QStringLiteral(LUMEQ_WEB_PANES_MODULE)}};
};

TEST_F(SilentListPageTest, APickBeforeTheListHasLoadedMakesTheEngineAtOnce) {
    PlayerApplication player(module, pages, {.latest = std::chrono::minutes(10)});
    QtListWindow& list = started(player);
    EXPECT_FALSE(QTest::qWaitFor([&] { return player.engine() != nullptr; }, 500)) << "made before the pick";
    player.form1().media().setUrl(server.url(QStringLiteral("/kanal1/index.m3u8")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.engine() != nullptr; }, kPatience));
    EXPECT_FALSE(listLoadEnded(list));
}

TEST_F(SilentListPageTest, TheEngineComesAtTheLatestWhenTheListNeverAnswers) {
    PlayerApplication player(module, pages, {.latest = std::chrono::milliseconds(300)});
    QtListWindow& list = started(player);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.engine() != nullptr; }, kPatience));
    EXPECT_FALSE(listLoadEnded(list));
}

class AfterWindowsPaintedTest : public testing::Test {
protected:
    AfterWindowsPaintedTest() {
        for (QWidget* w : {&first, &second}) w->resize(100, 80);
    }
    // What the task saw: both windows on screen or hidden.
    void task() {
        ++runs;
        paintedWhenRun = (exposed(first) || !first.isVisible()) && (exposed(second) || !second.isVisible());
    }

    QLabel first{QStringLiteral("Bağlanıyor...")};
    QLabel second;
    int runs = 0;
    bool paintedWhenRun = false;
};

TEST_F(AfterWindowsPaintedTest, RunsOnceWhenEveryWindowIsOnScreen) {
    first.show();
    second.show();
    AfterWindowsPainted wait({&first, &second}, [this] { task(); }, std::chrono::minutes(1));
    EXPECT_EQ(runs, 0) << "the windows are not on screen before the window system says so";
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, kPatience));
    EXPECT_TRUE(paintedWhenRun);
    second.hide();
    second.show();
    QTest::qWait(100);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(wait.done());
}

TEST_F(AfterWindowsPaintedTest, AWindowHiddenBeforeItIsPaintedIsNotWaitedFor) {
    first.show();
    second.show();
    second.hide();
    AfterWindowsPainted wait({&first, &second}, [this] { task(); }, std::chrono::minutes(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, kPatience));
    EXPECT_TRUE(paintedWhenRun);
}

TEST_F(AfterWindowsPaintedTest, AWindowNeverExposedHoldsTheTaskOnlyUntilTheLatest) {
    first.show();
    second.showMinimized();
    AfterWindowsPainted wait({&first, &second}, [this] { task(); }, std::chrono::milliseconds(300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, kPatience));
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace lumeq
