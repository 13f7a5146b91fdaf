// The player as the program runs it, driven by the benchmarks through lines on
// standard input:
//   pick URL     the channel pick's last step: the engine's URL is written
//   stability    how the playback went since the last pick or report
//   quit
// It answers on standard output: "ready W H" (the video area's size) once the
// list page shows, then what PickWatch tells.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/player_application.h"
#include "channels/qt_list_window.h"
#include "pick_watch.h"
#include "playback/video_view.h"
#include "web_panes/qt_web_panes.h"

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The panes in this process: this program measures zaps and playing, not the start.
    lumeq::QtWebPanesMaker webPanes;
    lumeq::PlayerApplication player(webPanes);
    if (!player.start()) return 1;

    auto* view = player.view().findChild<lumeq::VideoView*>();
    lumeq::PickWatch watch(player.form1().media(), *view);
    watch.tell = say;

    QTimer readiness;
    QObject::connect(&readiness, &QTimer::timeout, [&] {
        lumeq::QtListWindow* list = player.listWindow();
        if (!list || !list->form2().Picture1.visible()) return;
        readiness.stop();
        say(QStringLiteral("ready %1 %2").arg(view->width()).arg(view->height()));
    });
    readiness.start(10);

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) return QApplication::quit();
        pending.append(chunk, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line.rfind("pick ", 0) == 0) watch.pick(line.substr(5));
            if (line == "stability") say(watch.takeStability());
            if (line == "quit") QApplication::quit();
        }
    });
    return app.exec();
}
