// The list window as the program runs it, over fake panes: the strip's page is
// asked for only once the list's first load has ended, so that the two pages do
// not share the machine while the user waits for the list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "channels/qt_list_window.h"
#include "support/fake_web_pane.h"
#include "support/fake_window_platform.h"

namespace lumeq {
namespace {

class FakeWebPanes : public WebPanes {
public:
    explicit FakeWebPanes(std::vector<std::string>& journal) : list{"list", &journal}, strip{"strip", &journal} {}

    WebPane& listPane() override { return list; }
    WebPane& stripPane() override { return strip; }
    QWidget& listView() override { return listWidget; }
    QWidget& stripView() override { return stripWidget; }

    test::FakeWebPane list;
    test::FakeWebPane strip;
    QWidget listWidget;
    QWidget stripWidget;
};

class FakeWebPanesMaker : public WebPanesMaker {
public:
    std::unique_ptr<WebPanes> make(QWidget&) override {
        auto panes = std::make_unique<FakeWebPanes>(journal);
        made = panes.get();
        return panes;
    }

    std::vector<std::string> journal;
    FakeWebPanes* made = nullptr;
};

class QtListWindowTest : public testing::Test {
protected:
    // The window loaded, as at start-up, then the engine come.
    QtListWindowTest() {
        list.form2().load();
        list.startWebEngine(maker);
    }

    std::string listNavigation() const { return "list navigate " + pages.list.toStdString(); }
    std::string stripNavigation() const { return "strip navigate " + pages.advert.toStdString(); }

    test::FakeWindowPlatform playerPlatform;
    TwipsWindow player{playerPlatform, 4600, 4350};
    SkinPictures pictures = SkinPictures::load();
    Form2::Pages pages;
    QtListWindow list{{player, pictures, [](const QString&) {}, [] {}, [] {}}, pages};
    FakeWebPanesMaker maker;
};

TEST_F(QtListWindowTest, TheStripGoesToItsPageOnceTheListsFirstLoadHasEnded) {
    ASSERT_NE(maker.made, nullptr);
    EXPECT_EQ(maker.journal, std::vector<std::string>{listNavigation()}) << "the strip went while the list loads";

    maker.made->list.endLoad();
    EXPECT_EQ(maker.journal, (std::vector<std::string>{listNavigation(), stripNavigation()}));
    // The same load end shows the panes, without waiting for the poll's next tick.
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.form2().Picture1.visible());

    // A later load of the list, a channel link, leaves the strip where it is.
    maker.made->list.navigate(pages.list);
    maker.made->list.endLoad();
    EXPECT_EQ(maker.journal.back(), listNavigation());
}

}  // namespace
}  // namespace lumeq
