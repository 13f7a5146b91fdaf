// The list window's logic over fake panes and fake windows: its load step,
// docking, busy poll, failure layout, close image, help button and title drag; the
// channel moves it asks of the list page and the keys its pane passes on.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "channels/form2.h"
#include "support/fake_web_pane.h"
#include "support/fake_window_platform.h"

namespace lumeq {
namespace {

const QString kHost = QStringLiteral(LUMEQ_SERVICE_HOST);

class Form2Test : public testing::Test {
protected:
    Form2Test() { playerPlatform.move({200, 100}); }

    Form2::PlayerSide playerSide() {
        return {player, pictures,
                [this](const QString& address) { opened.push_back(address); },
                [this] {
                    // The list window is already hidden when the button changes.
                    restWhileVisible.push_back(listPlatform.isVisible());
                },
                [this] { ++kanalCalls; },
                [this](const QKeyEvent& key) {
                    keysHeard.push_back(key.key());
                    return key.key() == Qt::Key_PageDown;
                }};
    }

    // Whether a move is asked of the page now; the script is dropped.
    bool moveAsked(const ChannelMove& move = {ChannelMove::Step, -1}) {
        listPane.scripts.clear();
        form.moveChannel(move, [this](const ChannelOnList& channel) { movedTo.push_back(channel); });
        const bool asked = !listPane.scripts.empty();
        if (asked) script = listPane.scripts.back().text;
        return asked;
    }

    // The list page shown, its count asked and answered.
    void showListPage(int channels) {
        form.load();
        listPane.setBusy(false);
        form.timer1Timer();
        ASSERT_EQ(listPane.scripts.size(), 1u);
        EXPECT_TRUE(listPane.scripts[0].text.contains(QStringLiteral("count()")));
        listPane.answerScript(channels);
    }

    std::vector<std::string> journal;
    test::FakeWebPane listPane{"list", &journal};
    test::FakeWebPane advertPane{"advert", &journal};
    test::FakeWindowPlatform playerPlatform;
    test::FakeWindowPlatform listPlatform;
    TwipsWindow player{playerPlatform, 4600, 4350};
    SkinPictures pictures = SkinPictures::load();
    std::vector<QString> opened;
    std::vector<bool> restWhileVisible;
    int kanalCalls = 0;
    std::vector<int> keysHeard;
    std::vector<ChannelOnList> movedTo;
    QString script;  // the last move asked
    Form2 form{playerSide(), listPlatform, listPane, advertPane};
};

void expectPlace(const Control& c, double left, double top, double width, double height) {
    EXPECT_EQ(c.left(), left);
    EXPECT_EQ(c.top(), top);
    EXPECT_EQ(c.width(), width);
    EXPECT_EQ(c.height(), height);
}

TEST_F(Form2Test, CreatedWindowHasItsCaptionAndHasLoadedNothing) {
    EXPECT_EQ(listPlatform.caption(), "Lumeq Live Tv");
    EXPECT_EQ(form.window().height(), 9270);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(form.timer1Enabled());
}

TEST_F(Form2Test, LoadSizesDocksHidesThePanesAndLoadsListThenAdvert) {
    form.load();

    EXPECT_EQ(form.window().width(), 4600);
    EXPECT_EQ(form.window().height(), 4350);
    EXPECT_EQ(listPlatform.size(), QSize(307, 290));
    // Player Left 3000 + Width 4600 twips = 506 2/3 pixels.
    EXPECT_EQ(listPlatform.position(), QPoint(507, 100));

    // The edge lines run to the created height, taken as pixels.
    EXPECT_EQ(form.Line1.x1(), 0);
    EXPECT_EQ(form.Line1.x2(), 0);
    EXPECT_EQ(form.Line1.y1(), 0);
    EXPECT_EQ(form.Line1.y2(), 9270);
    EXPECT_EQ(form.Line2.x1(), 306);
    EXPECT_EQ(form.Line2.x2(), 306);
    EXPECT_EQ(form.Line2.y2(), 9270);

    EXPECT_FALSE(form.Picture1.visible());
    EXPECT_FALSE(form.Picture2.visible());
    expectPlace(form.Picture1, 2, 24, 303, 262);
    expectPlace(form.Picture2, 2, 225, 303, 62);
    expectPlace(form.buton_kapat, 282, 5, 22, 17);
    EXPECT_TRUE(form.buton_kapat.shows(pictures.kapat));
    EXPECT_TRUE(form.art_ust.shows(pictures.art_ust));
    EXPECT_TRUE(form.art_orta.shows(pictures.art_orta));

    // Connecting: only the connecting label is in the visible area.
    expectPlace(form.Label2, 88, 136, 145, 25);
    EXPECT_EQ(form.Label2.text(), "Bağlanıyor...");
    EXPECT_EQ(form.Label3.top(), 400);
    EXPECT_EQ(form.Command1.top(), 424);
    EXPECT_EQ(form.Label1.text(), "Lumeq Live Tv 2.0");

    EXPECT_EQ(journal, (std::vector<std::string>{"list navigate " + (kHost + "/livetv/list1.php").toStdString(),
                                                 "advert navigate " + (kHost + "/reklam/reklam1.php").toStdString()}));
    EXPECT_TRUE(form.timer1Enabled());
}

TEST_F(Form2Test, PollShowsBothPanesOnlyOnceTheListPaneIsNotBusy) {
    form.load();
    listPane.setBusy(true);
    advertPane.setBusy(false);
    form.timer1Timer();
    EXPECT_FALSE(form.Picture1.visible());
    EXPECT_FALSE(form.Picture2.visible());

    // The strip still loading does not hold the panes back.
    listPane.setBusy(false);
    advertPane.setBusy(true);
    form.timer1Timer();
    EXPECT_TRUE(form.Picture1.visible());
    EXPECT_TRUE(form.Picture2.visible());

    // The poll never hides them again.
    listPane.setBusy(true);
    form.timer1Timer();
    EXPECT_TRUE(form.Picture1.visible());
    EXPECT_TRUE(form.timer1Enabled());
}

// The list pane's load end runs the poll's check at once, but only while the poll
// waits: after the failure layout it shows nothing.
TEST_F(Form2Test, ListPaneLoadEndShowsThePanesWithoutWaitingForATick) {
    form.load();
    listPane.endLoad();
    QCoreApplication::processEvents();  // far less than the poll's 100 ms
    EXPECT_TRUE(form.Picture1.visible());
    EXPECT_TRUE(form.Picture2.visible());
    EXPECT_FALSE(form.timer1Ticking());
}

// A failed load tells its end and its error in either order: the panes never show.
TEST_F(Form2Test, ListPaneLoadEndWithAnErrorShowsNothing) {
    for (const bool errorFirst : {true, false}) {
        SCOPED_TRACE(errorFirst ? "error, then end" : "end, then error");
        test::FakeWebPane list{"list"};
        test::FakeWebPane advert{"advert"};
        test::FakeWindowPlatform platform;
        Form2 failing{playerSide(), platform, list, advert};
        failing.load();
        if (errorFirst) list.raiseNavigateError();
        list.endLoad();
        if (!errorFirst) list.raiseNavigateError();
        QCoreApplication::processEvents();
        EXPECT_FALSE(failing.Picture1.visible());
        EXPECT_FALSE(failing.Picture2.visible());
    }
}

// Start-up makes the media engine once the list's first load has ended, whichever
// way it ended, and only then.
TEST_F(Form2Test, FirstLoadEndIsToldOnceWhenThePanesShowOrTheFailureLayoutComes) {
    struct Case {
        const char* name;
        bool errorFirst;
    };
    for (const Case& c : {Case{"panes shown, then an error", false}, Case{"error while connecting", true}}) {
        SCOPED_TRACE(c.name);
        test::FakeWebPane list{"list"};
        test::FakeWebPane advert{"advert"};
        test::FakeWindowPlatform platform;
        Form2 window{playerSide(), platform, list, advert};
        int ends = 0;
        window.onFirstLoadEnded = [&] { ++ends; };
        window.load();
        list.setBusy(true);
        window.timer1Timer();
        EXPECT_EQ(ends, 0) << "told while the list pane is busy";
        if (c.errorFirst) list.raiseNavigateError();
        list.setBusy(false);
        window.timer1Timer();
        if (!c.errorFirst) list.raiseNavigateError();
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(Form2Test, PollRunsByItselfFromLoad) {
    form.load();
    listPane.setBusy(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Picture1.visible(); }, 10000));
    EXPECT_TRUE(form.Picture2.visible());
}

// Once both panes show, no tick can change anything: the poll still counts as
// running, but its timer no longer wakes the program. Until then it must tick,
// however long the list pane stays busy, and an error still stops the poll.
TEST_F(Form2Test, PollTimerRestsOnceThePanesShowAndTheErrorStillStopsThePoll) {
    form.load();
    listPane.setBusy(true);
    form.timer1Timer();
    EXPECT_TRUE(form.timer1Ticking());

    listPane.setBusy(false);
    form.timer1Timer();
    EXPECT_TRUE(form.Picture1.visible());
    EXPECT_TRUE(form.timer1Enabled());
    EXPECT_FALSE(form.timer1Ticking());

    // A new load of the list pane gives the poll nothing to do: the panes stay.
    listPane.setBusy(true);
    EXPECT_FALSE(QTest::qWaitFor([&] { return !form.Picture1.visible(); }, 300));
    EXPECT_FALSE(form.timer1Ticking());

    listPane.raiseNavigateError();
    EXPECT_FALSE(form.timer1Enabled());
    EXPECT_FALSE(form.timer1Ticking());
    EXPECT_EQ(form.Command1.top(), 160);
}

TEST_F(Form2Test, ListPaneErrorWhileConnectingGivesTheFailureLayoutForGood) {
    form.load();
    listPane.raiseNavigateError();

    EXPECT_EQ(form.Label2.top(), 500);
    expectPlace(form.Label3, 64, 130, 185, 25);
    EXPECT_EQ(form.Label3.text(), "Bağlantı Kurulamadı");
    expectPlace(form.Command1, 112, 160, 81, 25);
    EXPECT_EQ(form.Command1.text(), "Yardım");
    EXPECT_FALSE(form.timer1Enabled());
    EXPECT_FALSE(form.timer1Ticking());
    EXPECT_FALSE(form.Picture1.visible());
    EXPECT_FALSE(form.Picture2.visible());

    // No retry: nothing is loaded again.
    EXPECT_EQ(listPane.navigations.size(), 1u);
}

TEST_F(Form2Test, ListPaneErrorAfterThePanesWereShownLeavesThemAndRaisesTheHelpButton) {
    form.load();
    listPane.setBusy(false);
    form.timer1Timer();
    listPane.raiseNavigateError();

    EXPECT_TRUE(form.Picture1.visible());
    EXPECT_TRUE(form.Picture2.visible());
    EXPECT_EQ(form.Command1.top(), 160);
    EXPECT_EQ(form.Label3.top(), 130);
    EXPECT_FALSE(form.timer1Enabled());
}

TEST_F(Form2Test, AdvertErrorChangesNothing) {
    form.load();
    advertPane.raiseNavigateError();
    EXPECT_EQ(form.Label2.top(), 136);
    EXPECT_EQ(form.Label3.top(), 400);
    EXPECT_EQ(form.Command1.top(), 424);
    EXPECT_TRUE(form.timer1Enabled());
}

TEST_F(Form2Test, EveryListPaneStatusTextChangeCallsKanalWhateverTheText) {
    form.load();
    listPane.raiseStatusTextChange();
    listPane.raiseStatusTextChange(QStringLiteral("http://x/#y"));
    listPane.raiseStatusTextChange(QStringLiteral("http://x/#y"));
    EXPECT_EQ(kanalCalls, 3);
    advertPane.raiseStatusTextChange(QStringLiteral("http://x/#z"));
    EXPECT_EQ(kanalCalls, 3);
}

TEST_F(Form2Test, ListPaneLocationIsTheListPanesLocation) {
    listPane.location = "http://h/p#s";
    EXPECT_EQ(form.listPaneLocation(), std::optional<std::string>("http://h/p#s"));
    listPane.location.reset();
    EXPECT_EQ(form.listPaneLocation(), std::nullopt);
}

TEST_F(Form2Test, CloseImageHidesTheWindowThenRestsTheListButton) {
    form.load();
    form.setVisible(true);
    EXPECT_TRUE(form.visible());
    form.butonKapatClick();
    EXPECT_FALSE(listPlatform.isVisible());
    EXPECT_EQ(restWhileVisible, std::vector<bool>{false});
    // Shown again, it stands where it was: no docking.
    listPlatform.move({600, 300});
    form.setVisible(true);
    EXPECT_EQ(listPlatform.position(), QPoint(600, 300));
}

TEST_F(Form2Test, HelpButtonOpensTheHelpPage) {
    form.load();
    form.command1Click();
    EXPECT_EQ(opened, std::vector<QString>{kHost + "/help/help.php"});
}

TEST_F(Form2Test, DoubleClickDocksAtThePlayerWindowsCurrentRightEdgeWithoutResizingIt) {
    form.load();
    listPlatform.move({900, 600});
    playerPlatform.move({50, 40});
    player.setWidth(6000);
    form.artUstDblClick();
    EXPECT_EQ(listPlatform.position(), QPoint(450, 40));
    EXPECT_EQ(player.width(), 6000);
    EXPECT_EQ(playerPlatform.position(), QPoint(50, 40));
}

struct DragCase {
    const char* name;
    Qt::MouseButtons buttons;
    int systemMoves;
};

class Form2Drag : public Form2Test, public testing::WithParamInterface<DragCase> {};

TEST_P(Form2Drag, OnlyTheLeftButtonAloneHandsTheMoveToTheWindowSystem) {
    form.load();
    form.titleDrag().mouseMove(GetParam().buttons, {40, 10});
    EXPECT_EQ(listPlatform.systemMoves(), GetParam().systemMoves);
    EXPECT_EQ(listPlatform.position(), QPoint(507, 100));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Form2Drag,
                         testing::Values(DragCase{"Left", Qt::LeftButton, 1}, DragCase{"None", Qt::NoButton, 0},
                                         DragCase{"Right", Qt::RightButton, 0},
                                         DragCase{"LeftAndRight", Qt::LeftButton | Qt::RightButton, 0},
                                         DragCase{"Middle", Qt::MiddleButton, 0}),
                         [](const testing::TestParamInfo<DragCase>& test) { return std::string(test.param.name); });

TEST_F(Form2Test, WithoutAWindowManagerTheWindowFollowsThePointerUntilRelease) {
    form.load();
    listPlatform.setSystemMoveWorks(false);
    form.titleDrag().mouseMove(Qt::LeftButton, {40, 10});
    EXPECT_EQ(listPlatform.position(), QPoint(507, 100));

    // Positions are relative to the window, which moves under the pointer.
    form.titleDrag().mouseMove(Qt::LeftButton, {55, 4});
    EXPECT_EQ(listPlatform.position(), QPoint(522, 94));
    form.titleDrag().mouseMove(Qt::LeftButton, {30, 10});
    EXPECT_EQ(listPlatform.position(), QPoint(512, 94));

    form.titleDrag().mouseUp();
    form.titleDrag().mouseMove(Qt::NoButton, {60, 60});
    EXPECT_EQ(listPlatform.position(), QPoint(512, 94));
    EXPECT_EQ(listPlatform.systemMoves(), 1);
}

// Docked on a scaled screen: the list window's left edge is the screen's pixel
// right of the player window's last one, whatever fraction of a pixel of the
// skin the player window's place and width are.
class DockingOnAScaledScreen : public testing::TestWithParam<double> {};

TEST_P(DockingOnAScaledScreen, TheListStandsAtThePlayersRightEdgeToTheScreensPixel) {
    const double ratio = GetParam();
    test::FakeWindowPlatform playerPlatform;
    test::FakeWindowPlatform listPlatform;
    playerPlatform.setScale(ratio);
    listPlatform.setScale(ratio);
    TwipsWindow player{playerPlatform, 4600, 4350};
    const SkinPictures pictures = SkinPictures::load();
    std::vector<std::string> journal;
    test::FakeWebPane list{"list", &journal};
    test::FakeWebPane advert{"advert", &journal};
    Form2 form({player, pictures, [](const QString&) {}, [] {}, [] {}}, listPlatform, list, advert);
    for (const QPoint at : {QPoint(179, 294), QPoint(180, 295), QPoint(181, 296), QPoint(0, 0)}) {
        playerPlatform.move(QPointF(at) / ratio);
        ASSERT_EQ(playerPlatform.serverPosition(), at);
        form.koordinat();
        EXPECT_EQ(listPlatform.serverPosition(), at + QPoint(playerPlatform.serverSize().width(), 0))
            << "player at " << at.x() << ", " << at.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DockingOnAScaledScreen, testing::Values(1.0, 1.25, 1.5, 2.0));

TEST_F(Form2Test, ChannelMovesAreAskedOnlyWhileTheListPageIsShown) {
    EXPECT_FALSE(moveAsked()) << "before load";
    form.load();
    listPane.setBusy(true);
    form.timer1Timer();
    EXPECT_FALSE(moveAsked()) << "still connecting";
    EXPECT_EQ(form.channelCount(), 0);
    showListPage(3);
    EXPECT_EQ(form.channelCount(), 3);
    EXPECT_TRUE(moveAsked()) << "shown";
    listPane.raiseNavigateError();
    EXPECT_FALSE(moveAsked()) << "the failure layout after all";
    EXPECT_EQ(form.channelCount(), 0);
}

TEST_F(Form2Test, InTheFailureLayoutNoMoveIsAskedAndNoCount) {
    form.load();
    listPane.raiseNavigateError();
    EXPECT_FALSE(moveAsked());
    EXPECT_TRUE(listPane.scripts.empty());
    EXPECT_EQ(form.channelCount(), 0);
}

TEST_F(Form2Test, EachMoveIsAskedAsItsScriptAndThePagesAnswerNamesTheChannel) {
    showListPage(5);
    const std::pair<ChannelMove, QString> moves[] = {
        {{ChannelMove::Step, 1}, "move('step', 1)"},
        {{ChannelMove::Step, -1}, "move('step', -1)"},
        {{ChannelMove::Number, 12}, "move('number', 12)"},
        {{ChannelMove::Back}, "move('back')"},
    };
    for (const auto& [move, call] : moves) {
        ASSERT_TRUE(moveAsked(move));
        EXPECT_TRUE(script.contains(call)) << script.toStdString();
    }
    const QVariant answers[] = {
        QVariantMap{{"number", "12"}, {"name", "On İki"}},
        QVariant(),             // the script failed
        QVariant::fromValue(nullptr),  // no channel to go to
        QVariantMap{{"number", 3}, {"name", "Üç"}},
    };
    listPane.scripts.clear();
    for (const QVariant& answer : answers) {
        form.moveChannel({ChannelMove::Step, 1}, [this](const ChannelOnList& channel) { movedTo.push_back(channel); });
        ASSERT_TRUE(listPane.answerScript(answer));
        ASSERT_TRUE(listPane.answerScript(4)) << "the count is asked again after each move";
    }
    EXPECT_EQ(movedTo, (std::vector<ChannelOnList>{{"12", "On İki"}, {"3", "Üç"}}));
    EXPECT_EQ(form.channelCount(), 4);
}

TEST_F(Form2Test, TheCountIsAskedAgainWhileThePageIsShown) {
    showListPage(0);
    EXPECT_EQ(form.channelCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listPane.scripts.empty(); }, 3000)) << "the page's list changes by itself";
    listPane.answerScript(2);
    EXPECT_EQ(form.channelCount(), 2);
}

TEST_F(Form2Test, KeysOfTheListPaneAndOfTheWindowGoToThePlayersKeys) {
    const QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(listPane.pressKey(pageDown));
    EXPECT_FALSE(listPane.pressKey(letter));
    EXPECT_TRUE(form.keyPress(pageDown));
    EXPECT_EQ(keysHeard, (std::vector<int>{Qt::Key_PageDown, Qt::Key_A, Qt::Key_PageDown}));
    EXPECT_FALSE(advertPane.pressKey(pageDown)) << "the strip's keys are its own";
    EXPECT_EQ(keysHeard.size(), 3u);
}

}  // namespace
}  // namespace lumeq

