#include <QApplication>
#include <clocale>
#include <vector>

#include "app/player_application.h"
#include "app/web_panes_module.h"
#include "desktop/x11_platform.h"

int main(int argc, char** argv) {
    // Qt keeps its own choice where the user made one, or where there is no X server to
    // reach (a Wayland session without Xwayland): there the windows at least show.
    const bool keepQtsChoice = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY");
    std::vector<char*> arguments = lumeq::withX11Platform(argc, argv, keepQtsChoice);
    int count = static_cast<int>(arguments.size()) - 1;
    QApplication app(count, arguments.data());
    // libmpv parses numbers the C way.
    std::setlocale(LC_NUMERIC, "C");
    lumeq::WebPanesModule webPanes(lumeq::WebPanesModule::besideProgram());
    lumeq::PlayerApplication player(webPanes);
    if (!player.start()) return 0;
    return app.exec();
}
