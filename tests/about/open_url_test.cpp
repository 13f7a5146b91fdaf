// OpenUrl hands the address to the user's browser as it is, through the
// desktop's URL handler, and never through a shell.
#include <gtest/gtest.h>

#include "about/open_url.h"
#include "support/url_catcher.h"
#include "ui/addresses.h"

namespace lumeq {
namespace {

const QString kHost = QStringLiteral(LUMEQ_SERVICE_HOST);

TEST(Addresses, AreTheServiceHostsPagesAndTheMakerSiteWithoutClosingSlash) {
    EXPECT_EQ(helpPage(), kHost + "/help/help.php");
    EXPECT_EQ(homePage(), kHost);
    EXPECT_FALSE(homePage().endsWith('/'));
    EXPECT_EQ(makerSite(), QStringLiteral(LUMEQ_MAKER_SITE));
    EXPECT_FALSE(makerSite().endsWith('/'));
    EXPECT_EQ(listPage(), kHost + "/livetv/list1.php");
    EXPECT_EQ(advertPage(), kHost + "/reklam/reklam1.php");
}

TEST(OpenUrl, HandsEachAddressUnchangedToTheBrowser) {
    test::UrlCatcher catcher;
    const std::vector<QString> addresses{helpPage(), homePage(), makerSite(),
                                         QStringLiteral("http://127.0.0.1:8470/a?b=c&d=e#f")};
    for (const QString& a : addresses) OpenUrl(a);
    EXPECT_EQ(catcher.opened, addresses);
}

}  // namespace
}  // namespace lumeq
