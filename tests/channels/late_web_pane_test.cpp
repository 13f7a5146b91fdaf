// The pane the list window talks to before the web engine exists: it holds the
// address, stays busy meanwhile (the "Bağlanıyor..." label stays), and hands over
// to the real pane when it comes, or fails when none can.
#include <gtest/gtest.h>

#include <QTest>

#include "channels/form2.h"
#include "channels/late_web_pane.h"
#include "support/fake_web_pane.h"
#include "support/fake_window_platform.h"

namespace lumeq {
namespace {

TEST(LateWebPane, HoldsTheLastAddressAndIsBusyUntilTheRealPaneGoesThere) {
    LateWebPane late;
    EXPECT_FALSE(late.busy()) << "nothing asked for yet";
    late.navigate(QStringLiteral("http://127.0.0.1:1/first"));
    late.navigate(QStringLiteral("http://127.0.0.1:1/second"));
    EXPECT_TRUE(late.busy());
    EXPECT_EQ(late.locationUrl(), std::nullopt) << "no page, no location to pick a channel from";

    test::FakeWebPane real;
    real.location = "http://127.0.0.1:1/before";
    late.attach(real);
    EXPECT_EQ(real.navigations, std::vector<QString>{QStringLiteral("http://127.0.0.1:1/second")});
    EXPECT_TRUE(late.busy());
    real.setBusy(false);
    EXPECT_FALSE(late.busy());
    EXPECT_EQ(late.locationUrl(), real.location);

    late.navigate(QStringLiteral("http://127.0.0.1:1/third"));
    EXPECT_EQ(real.navigations.back(), QStringLiteral("http://127.0.0.1:1/third"));
}

TEST(LateWebPane, AttachedWithNothingHeldTheRealPaneGoesNowhere) {
    LateWebPane late;
    test::FakeWebPane real;
    late.attach(real);
    EXPECT_TRUE(real.navigations.empty());
}

TEST(LateWebPane, TheRealPanesEventsAreItsOwn) {
    LateWebPane late;
    std::vector<QString> statusTexts;
    int errors = 0;
    int loadEnds = 0;
    late.onStatusTextChange = [&](const QString& text) { statusTexts.push_back(text); };
    late.onNavigateError = [&] { ++errors; };
    late.onLoadEnd = [&] { ++loadEnds; };
    test::FakeWebPane real;
    late.attach(real);

    real.raiseStatusTextChange(QStringLiteral("50%"));
    real.raiseNavigateError();
    real.endLoad();
    EXPECT_EQ(statusTexts, std::vector<QString>{QStringLiteral("50%")});
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(loadEnds, 1);
}

TEST(LateWebPane, WhenNoRealPaneCanComeEveryNavigationFails) {
    LateWebPane late;
    int errors = 0;
    late.onNavigateError = [&] { ++errors; };
    late.fail();
    EXPECT_EQ(errors, 0) << "nothing was asked for yet";

    late.navigate(QStringLiteral("http://127.0.0.1:1/list"));
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(late.busy());
    EXPECT_EQ(late.locationUrl(), std::nullopt);

    LateWebPane held;
    int heldErrors = 0;
    held.onNavigateError = [&] { ++heldErrors; };
    held.navigate(QStringLiteral("http://127.0.0.1:1/list"));
    held.fail();
    EXPECT_EQ(heldErrors, 1) << "the address held fails at once";
    EXPECT_FALSE(held.busy()) << "busy would keep \"Bağlanıyor...\" up for ever";
}

// Without a web engine the list window says it cannot connect, as when the service
// cannot be reached, and stops waiting for the page.
TEST(LateWebPane, TheListWindowShowsItsFailureLayoutWhenNoRealPaneCanCome) {
    test::FakeWindowPlatform playerPlatform;
    test::FakeWindowPlatform listPlatform;
    TwipsWindow player{playerPlatform, 4600, 4350};
    const SkinPictures pictures = SkinPictures::load();
    LateWebPane list;
    LateWebPane strip;
    Form2 form{{player, pictures, [](const QString&) {}, [] {}, [] {}}, listPlatform, list, strip};

    form.load();
    list.fail();
    strip.fail();
    EXPECT_EQ(form.Label3.top(), 130) << "\"Bağlantı Kurulamadı\" is not shown";
    EXPECT_EQ(form.Label2.top(), 500) << "\"Bağlanıyor...\" is still shown";
    EXPECT_EQ(form.Command1.top(), 160);
    EXPECT_FALSE(form.timer1Enabled());
    EXPECT_FALSE(form.Picture1.visible());
}

// The list window over late panes: connecting until the engine comes and its page
// has loaded, then the panes; the channel pick hears of the real pane's changes.
TEST(LateWebPane, TheListWindowShowsConnectingUntilTheEngineHasComeAndLoaded) {
    test::FakeWindowPlatform playerPlatform;
    test::FakeWindowPlatform listPlatform;
    TwipsWindow player{playerPlatform, 4600, 4350};
    const SkinPictures pictures = SkinPictures::load();
    int kanalCalls = 0;
    LateWebPane list;
    LateWebPane strip;
    Form2 form{{player, pictures, [](const QString&) {}, [] {}, [&] { ++kanalCalls; }}, listPlatform, list, strip};

    form.load();
    form.timer1Timer();
    EXPECT_FALSE(form.Picture1.visible());

    test::FakeWebPane realList;
    test::FakeWebPane realStrip;
    list.attach(realList);
    strip.attach(realStrip);
    EXPECT_EQ(realList.navigations.size(), 1u);
    EXPECT_EQ(realStrip.navigations.size(), 1u);
    form.timer1Timer();
    EXPECT_FALSE(form.Picture1.visible()) << "the page is still loading";

    realList.setBusy(false);
    realList.raiseStatusTextChange();
    form.timer1Timer();
    EXPECT_TRUE(form.Picture1.visible());
    EXPECT_TRUE(form.Picture2.visible());
    EXPECT_EQ(kanalCalls, 1);
}

}  // namespace
}  // namespace lumeq
