// The player as the program runs it, driven by the benchmarks through lines on
// standard input:
//   pick URL     the channel pick's last step: the engine's URL is written
//   watch        the clock alone, for a pick that comes through the list page; "watching"
//   click NAME   a real click on the channel's row in the list pane, the clock started with it
//   stop         the playback stopped, so that the next picture is the next pick's
//   stability    how the playback went since the last pick or report
//   quit
// It answers on standard output: "ready W H" (the video area's size) once the
// list page shows, then what PickWatch tells.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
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

// The list pane's row of the channel named so: a real click in its middle, the clock started
// with it; "no row NAME" when the page shows none.
void clickRow(lumeq::PickWatch& watch, const QString& name) {
    lumeq::QtWebPane* pane = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* candidate = dynamic_cast<lumeq::QtWebPane*>(widget); candidate && candidate->url().path().endsWith(QLatin1String("/list1.php")))
            pane = candidate;
    if (!pane) return say(QStringLiteral("no row ") + name);
    const QString find = QStringLiteral(
        "JSON.stringify((() => { const row = [...document.querySelectorAll('.kanal')].find(e => e.querySelector('.ad').textContent === %1);"
        " if (!row) return null; const r = row.getBoundingClientRect(); return [r.left + 40, (r.top + r.bottom) / 2]; })())")
                             .arg(QString::fromUtf8(QJsonDocument(QJsonArray{name}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    pane->page()->runJavaScript(find, [pane, &watch, name](const QVariant& value) {
        const QJsonArray at = QJsonDocument::fromJson(value.toString().toUtf8()).array();
        if (at.size() != 2) return say(QStringLiteral("no row ") + name);
        watch.watch();
        QTest::mouseClick(pane->focusProxy(), Qt::LeftButton, {}, QPointF(at[0].toDouble(), at[1].toDouble()).toPoint());
    });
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
            if (line == "watch") {
                watch.watch();
                say(QStringLiteral("watching"));
            }
            if (line.rfind("click ", 0) == 0) clickRow(watch, QString::fromStdString(line.substr(6)));
            if (line == "stop") player.form1().media().stop();
            if (line == "stability") say(watch.takeStability());
            if (line == "quit") QApplication::quit();
        }
    });
    return app.exec();
}
