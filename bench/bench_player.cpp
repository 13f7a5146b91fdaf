// The player as the program runs it, driven by the benchmarks through lines on
// standard input:
//   pick URL     the channel pick's last step: the engine's URL is written
//   expect       a pick is coming from the player's keys or the list (PickWatch::expect);
//                answered "expecting"
//   row NAME     where the list pane shows the channel: "row X Y", on the screen
//   click NAME   a real click on the channel's row in the list pane, the clock started with it
//   stop         the playback stopped, so that the next picture is the next pick's
//   stability    how the playback went since the last pick or report
//   quit
// It answers on standard output: "ready W H WINDOW" (the video area's size and the
// player window's X id) once the list page shows, then what PickWatch tells.
// Argument: --list URL, a list page of its own (the service's, reached another way).
#include <QApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <clocale>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/player_application.h"
#include "channels/qt_list_window.h"
#include "pick_watch.h"
#include "playback/video_view.h"
#include "web_panes/qt_web_pane.h"
#include "web_panes/qt_web_panes.h"

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The centre of the channel's row on the list page, in the page's pixels.
QString rowScript(const QString& name) {
    return QStringLiteral("(() => { const r = [...document.querySelectorAll('a.kanal')]"
                          ".find(a => a.title === %1)?.getBoundingClientRect();"
                          " return r ? [r.x + r.width / 2, r.y + r.height / 2] : null; })()")
        .arg(QStringLiteral("decodeURIComponent('%1')").arg(QString::fromLatin1(QUrl::toPercentEncoding(name))));
}

// A real click in the middle of the channel's row in the list pane, the clock started with it;
// "no row NAME" when the page shows none.
void clickRow(lumeq::PickWatch& watch, lumeq::QtWebPane& pane, const QString& name) {
    pane.page()->runJavaScript(rowScript(name), [&pane, &watch, name](const QVariant& at) {
        const QVariantList xy = at.toList();
        if (xy.size() != 2) return say(QStringLiteral("no row ") + name);
        watch.expect();
        QTest::mouseClick(pane.focusProxy(), Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The panes in this process: this program measures zaps and playing, not the start.
    lumeq::QtWebPanesMaker webPanes;
    const QStringList arguments = app.arguments();
    const qsizetype listAt = arguments.indexOf(QStringLiteral("--list"));
    lumeq::Form2Pages pages;
    if (listAt > 0 && listAt + 1 < arguments.size()) pages.list = arguments[listAt + 1];
    lumeq::PlayerApplication player(webPanes, pages);
    if (!player.start()) return 1;

    auto* view = player.view().findChild<lumeq::VideoView*>();
    lumeq::PickWatch watch(player.form1().media(), *view);
    watch.tell = say;

    QTimer readiness;
    QObject::connect(&readiness, &QTimer::timeout, [&] {
        lumeq::QtListWindow* list = player.listWindow();
        if (!list || !list->form2().Picture1.visible()) return;
        readiness.stop();
        say(QStringLiteral("ready %1 %2 %3").arg(view->width()).arg(view->height()).arg(player.view().winId()));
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
            if (line == "expect") {
                watch.expect();
                say(QStringLiteral("expecting"));
            }
            if (line.rfind("row ", 0) == 0) {
                lumeq::QtWebPane& pane = webPanes.made()->list();
                pane.page()->runJavaScript(rowScript(QString::fromStdString(line.substr(4))), [&pane](const QVariant& at) {
                    const QVariantList xy = at.toList();
                    const QPoint screen = xy.size() == 2 ? pane.mapToGlobal(QPoint(xy[0].toInt(), xy[1].toInt())) : QPoint(-1, -1);
                    say(QStringLiteral("row %1 %2").arg(screen.x()).arg(screen.y()));
                });
            }
            if (line.rfind("click ", 0) == 0) clickRow(watch, webPanes.made()->list(), QString::fromStdString(line.substr(6)));
            if (line == "stop") player.form1().media().stop();
            if (line == "stability") say(watch.takeStability());
            if (line == "quit") QApplication::quit();
        }
    });
    return app.exec();
}
