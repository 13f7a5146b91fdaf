#pragma once
// The windows dock, follow each other and move by their title art through the X
// server: under Wayland a program can neither place its windows nor read where
// they are. In a Wayland session the program therefore runs through Xwayland,
// unless the user chose Qt's platform (a QT_QPA_PLATFORM that is not empty) or
// there is no X server to reach.
#include <vector>

namespace lumeq {

// The command line for the application object, with Qt's X11 platform asked for
// right after the program's name, unless Qt is to keep its own choice; ends with a null,
// as argv does. The choice goes on the command line, not into the environment,
// so that programs started from here (a web browser) choose for themselves.
std::vector<char*> withX11Platform(int argc, char** argv, bool keepQtsChoice);

}  // namespace lumeq
