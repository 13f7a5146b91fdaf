// The player's keys over fakes: each button key does what a click on its button does, to the
// engine and to the pictures; the channel keys ask the list page for moves, show the channel
// over the picture, and do nothing while the list offers no channels.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "player_fixture.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;

struct Loaded : PlayerFixture {
    // Playing by default; the call log is cleared after load and the state change, so only what
    // the test does is recorded.
    explicit Loaded(int playState = Playing) {
        EXPECT_TRUE(form.load());
        media.enterState(playState);
        media.calls.clear();
    }
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // The return value says whether the player took the key; the tests expect false for keys
        // that are not the player's.
        return form.keys.press(event);
    }
    // What the skin shows, every button and the gauge.
    std::vector<QImage> pictures() const {
        // The six buttons' pictures, then the gauge's top row cut to its current width, so two
        // players compare equal only when every button looks the same and the gauge is filled to
        // the same volume.
        std::vector<QImage> all;
        for (const SkinButton* b : {&form.buton_play, &form.buton_stop, &form.buton_eksi, &form.buton_arti, &form.buton_mute,
                                    &form.buton_tamekran})
            all.push_back(b->picture().toImage());
        all.push_back(form.ses_gosterge.picture().toImage().copy(0, 0, int(form.ses_gosterge.width()), 1));
        return all;
    }
    // Answers the oldest move the page was asked for with the channel it went to.
    void pageMovesTo(const QString& number, const QString& name) {
        // A failed ASSERT in this helper returns only from the helper, not from the test.
        ASSERT_FALSE(list.moves.empty());
        // A copy, since front() would dangle once the entry is erased, and the entry is erased
        // before moved() runs.
        const auto move = list.moves.front();
        list.moves.erase(list.moves.begin());
        move.moved({number, name});
    }
};

TEST(PlayerKeys, EachButtonKeyDoesWhatAClickOnItsButtonDoes) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        // A pointer to a member, so the same case names the button to click on the twin player.
        SkinButton Form1::*button;
        int playState;
    } cases[] = {
        {"Space while playing", Qt::Key_Space, Qt::NoModifier, &Form1::buton_play, Playing},
        {"Space while paused", Qt::Key_Space, Qt::NoModifier, &Form1::buton_play, Paused},
        {"M", Qt::Key_M, Qt::NoModifier, &Form1::buton_mute, Playing},
        {"M with Shift", Qt::Key_M, Qt::ShiftModifier, &Form1::buton_mute, Playing},
        {"+", Qt::Key_Plus, Qt::ShiftModifier, &Form1::buton_arti, Playing},
        {"+ of the keypad", Qt::Key_Plus, Qt::KeypadModifier, &Form1::buton_arti, Playing},
        {"-", Qt::Key_Minus, Qt::NoModifier, &Form1::buton_eksi, Playing},
        {"F", Qt::Key_F, Qt::NoModifier, &Form1::buton_tamekran, Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two players in the same play state: one gets the key, the other a click on the case's
        // button.
        Loaded keyed(c.playState), clicked(c.playState);
        EXPECT_TRUE(keyed.press(c.key, c.modifiers));
        (clicked.form.*c.button).click();
        // Guards against a match of two empty logs: the click itself must reach the engine.
        EXPECT_FALSE(clicked.media.calls.empty());
        EXPECT_EQ(keyed.media.calls, clicked.media.calls);
        EXPECT_EQ(keyed.m.volume, clicked.m.volume);
        EXPECT_EQ(keyed.pictures(), clicked.pictures());
        // Button keys never ask the list page for a move.
        EXPECT_TRUE(keyed.list.moves.empty());
    }
}

TEST(PlayerKeys, TwoMinusKeysStepTheVolumeAndTheGaugeAsTwoClicksDo) {
    Loaded f;
    f.press(Qt::Key_Minus);
    f.press(Qt::Key_Minus);
    // From 60, each minus steps 20 down: 40, then 20, each step sent to the engine, and the gauge
    // ends at 31 * 0.2 = 6.2 wide.
    EXPECT_EQ(f.m.volume, 20);
    EXPECT_EQ(f.media.calls, (std::vector<std::string>{"volume 40", "volume 20"}));
    EXPECT_DOUBLE_EQ(f.form.ses_gosterge.width(), 31 * 0.2);
}

TEST(PlayerKeys, ChannelKeysAskThePageAndShowTheChannelItWentTo) {
    struct Case {
        const char* name;
        int key;
        ChannelMove::Kind kind;
        int value;
    } cases[] = {
        {"Page Down", Qt::Key_PageDown, ChannelMove::Step, 1},
        {"Page Up", Qt::Key_PageUp, ChannelMove::Step, -1},
        {"Backspace", Qt::Key_Backspace, ChannelMove::Back, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded f;
        // Three channels, enough to step, which needs at least two.
        f.list.channels = 3;
        EXPECT_TRUE(f.press(c.key));
        ASSERT_EQ(f.list.moves.size(), 1u);
        EXPECT_EQ(f.list.moves[0].move.kind, c.kind);
        EXPECT_EQ(f.list.moves[0].move.value, c.value);
        // Nothing shows until the page answers with the channel it went to.
        EXPECT_EQ(f.media.notice, "");
        f.pageMovesTo("7", QStringLiteral("Türkü FM"));
        // The notice is the number, a space, then the name.
        EXPECT_EQ(f.media.notice, "7 Türkü FM");
        EXPECT_TRUE(f.media.calls.empty()) << "the page's address plays the channel, never the keys";
    }
}

TEST(PlayerKeys, TheNoticeGoesAfterTwoSeconds) {
    Loaded f;
    f.list.channels = 2;
    f.press(Qt::Key_PageDown);
    f.pageMovesTo("1", QStringLiteral("Bir"));
    // Still shown 500 ms before kNoticeMs, and gone within 1.5 s after that.
    QTest::qWait(PlayerKeys::kNoticeMs - 500);
    EXPECT_EQ(f.media.notice, "1 Bir");
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.media.notice.empty(); }, 1500));
}

TEST(PlayerKeys, DigitsShowAsTypedAndAreTakenAfterAPauseOrAtOnceOnEnter) {
    // 0 stands for no Enter key: the number is taken when the digit wait runs out.
    for (const int enter : {0, int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        SCOPED_TRACE(enter);
        Loaded f;
        f.list.channels = 20;
        EXPECT_TRUE(f.press(Qt::Key_1));
        // Each digit shows with a trailing underscore; a keypad digit shows the same as a main-row
        // one.
        EXPECT_EQ(f.media.notice, "1_");
        EXPECT_TRUE(f.press(Qt::Key_2, Qt::KeypadModifier));
        EXPECT_EQ(f.media.notice, "12_");
        EXPECT_TRUE(f.list.moves.empty()) << "still waiting for digits";
        if (enter) {
            EXPECT_TRUE(f.press(enter));
            EXPECT_EQ(f.list.moves.size(), 1u) << "Enter takes the number at once";
        } else {
            // Still nothing 400 ms before the wait runs out; the move must come within the
            // following second.
            QTest::qWait(PlayerKeys::kDigitsWaitMs - 400);
            EXPECT_TRUE(f.list.moves.empty());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.list.moves.empty(); }, 1000));
        }
        ASSERT_EQ(f.list.moves.size(), 1u);
        EXPECT_EQ(f.list.moves[0].move.kind, ChannelMove::Number);
        // The typed 1 then 2 become a single Number move of 12.
        EXPECT_EQ(f.list.moves[0].move.value, 12);
        EXPECT_EQ(f.media.notice, "") << "the digits go once taken";
        f.pageMovesTo("12", QStringLiteral("On İki"));
        EXPECT_EQ(f.media.notice, "12 On İki");
        // Waiting past the digit timer a second time shows no leftover timer sends the number
        // again.
        QTest::qWait(PlayerKeys::kDigitsWaitMs + 100);
        EXPECT_EQ(f.list.moves.size(), 0u) << "taken once only";
    }
}

TEST(PlayerKeys, EnterWithoutDigitsAndKeysWithCtrlOrAltAreNotThePlayers) {
    Loaded f;
    f.list.channels = 3;
    EXPECT_FALSE(f.press(Qt::Key_Return));
    EXPECT_FALSE(f.press(Qt::Key_F, Qt::ControlModifier));
    EXPECT_FALSE(f.press(Qt::Key_PageDown, Qt::AltModifier));
    // Each of these returns false, and neither the list nor the engine is touched.
    EXPECT_FALSE(f.press(Qt::Key_A));
    EXPECT_TRUE(f.list.moves.empty());
    EXPECT_TRUE(f.media.calls.empty());
}

TEST(PlayerKeys, WithoutChannelsOnTheListChannelKeysDoAndShowNothing) {
    for (const bool withList : {true, false}) {
        SCOPED_TRACE(withList ? "a list without channels (not loaded, or failed)" : "no list window");
        Loaded f;
        // Without a list window, channel keys must still do nothing and crash nothing.
        if (!withList) f.form.setListWindow(nullptr);
        for (const int key : {int(Qt::Key_PageDown), int(Qt::Key_PageUp), int(Qt::Key_Backspace), int(Qt::Key_5)})
            EXPECT_FALSE(f.press(key));
        // A direct step call is also ignored while there are no channels.
        f.form.keys.step(1);
        EXPECT_TRUE(f.list.moves.empty());
        EXPECT_EQ(f.media.notice, "");
        EXPECT_FALSE(f.form.keys.canStep());
        // Only the channel keys depend on the list.
        EXPECT_TRUE(f.press(Qt::Key_Space)) << "the button keys still work";
    }
}

TEST(PlayerKeys, StepsNeedTwoChannels) {
    Loaded f;
    // One fixture serves all three counts, because canStep reads the list's channel count each
    // time it is called.
    for (const auto& [channels, can] : {std::pair{1, false}, {2, true}, {40, true}}) {
        f.list.channels = channels;
        EXPECT_EQ(f.form.keys.canStep(), can) << channels;
    }
}

}  // namespace
}  // namespace lumeq::test
