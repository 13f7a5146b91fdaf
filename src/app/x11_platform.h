#pragma once
// The windows dock, follow each other and move by their title art through the X
// server: under Wayland a program can neither place its windows nor read where
// they are. In a Wayland session the program therefore runs through Xwayland,
// unless the user chose Qt's platform (a QT_QPA_PLATFORM that is not empty).
#include <vector>

namespace lumeq {

// The command line for the application object, with Qt's X11 platform asked for
// right after the program's name, unless the user chose one; ends with a null,
// as argv does. The choice goes on the command line, not into the environment,
// so that programs started from here (a web browser) choose for themselves.
std::vector<char*> withX11Platform(int argc, char** argv, bool userChosePlatform);

}  // namespace lumeq
