// The command line the application object gets: Qt's X11 platform first, unless
// the user chose a platform; everything the user gave kept, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/x11_platform.h"

namespace lumeq {
namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> given;
    bool keepQtsChoice;
    std::vector<std::string> expected;
};

class X11Platform : public testing::TestWithParam<CommandLineCase> {};

TEST_P(X11Platform, AskedForRightAfterTheProgramsNameUnlessTheUserChose) {
    std::vector<std::string> given = GetParam().given;
    std::vector<char*> argv;
    for (std::string& a : given) argv.push_back(a.data());
    const std::vector<char*> arguments =
        withX11Platform(static_cast<int>(argv.size()), argv.data(), GetParam().keepQtsChoice);

    ASSERT_FALSE(arguments.empty());
    EXPECT_EQ(arguments.back(), nullptr) << "ends with a null, as argv does";
    std::vector<std::string> got(arguments.begin(), arguments.end() - 1);
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, X11Platform,
    testing::Values(
        CommandLineCase{"NothingChosen", {"lumeq-live-tv"}, false, {"lumeq-live-tv", "-platform", "xcb"}},
        // The user's own -platform comes later and so still wins.
        CommandLineCase{"UserArgumentsKept",
                        {"lumeq-live-tv", "-platform", "wayland"},
                        false,
                        {"lumeq-live-tv", "-platform", "xcb", "-platform", "wayland"}},
        CommandLineCase{"ChosenInTheEnvironment", {"lumeq-live-tv", "x"}, true, {"lumeq-live-tv", "x"}},
        CommandLineCase{"NoArgumentsAtAll", {}, false, {}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lumeq
