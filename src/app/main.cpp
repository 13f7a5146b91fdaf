#include <QApplication>
#include <clocale>

#include "app/player_application.h"

int main(int argc, char** argv) {
    // The video and the web panes both draw with OpenGL.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // libmpv parses numbers the C way.
    std::setlocale(LC_NUMERIC, "C");
    lumeq::PlayerApplication player;
    if (!player.start()) return 0;
    return app.exec();
}
