#include "desktop/x11_platform.h"

namespace lumeq {

namespace {
// Qt reads the command line as char*, and these outlive the application object.
char kPlatformOption[] = "-platform";
char kX11Platform[] = "xcb";
}  // namespace

std::vector<char*> withX11Platform(int argc, char** argv, bool keepQtsChoice) {
    std::vector<char*> arguments(argv, argv + argc);
    // A user's own -platform, later on the command line, still wins.
    if (!keepQtsChoice && !arguments.empty())
        arguments.insert(arguments.begin() + 1, {kPlatformOption, kX11Platform});
    arguments.push_back(nullptr);
    return arguments;
}

}  // namespace lumeq
