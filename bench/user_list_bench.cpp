// The list page of the user's channels with a big playlist: the real service started on a
// generated playlist of 100 and of 10,000 entries, its page shown in one Qt WebEngine view of
// the list pane's size. Measures the service's start to its list served, the page's load to
// its first rows drawn (10,000 against 100) and to all of its entries in the page, and a key typed in the search to the filtered
// rows drawn (the time from the key event to the frame after the filter). Given the real player,
// built against a service on 127.0.0.1:PORT, also the player's start to the first rows shown in
// its list window, with the service on that port serving each playlist in turn.
//   lumeq-bench-user-list SERVICE_PROGRAM [ROUNDS [PLAYER_PROGRAM PORT]]
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_service.h"
#include "web_panes/panes_without_gl.h"

namespace {

using lumeq::bench::BenchService;
using lumeq::bench::evaluate;
using lumeq::bench::median;


void writePlaylist(const QString& path, int entries) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#EXTM3U\n");
    for (int i = 1; i <= entries; ++i)
        file.write("#EXTINF:-1 tvg-id=\"k" + QByteArray::number(i) + "\" group-title=\"Grup " + QByteArray::number(i / 200 + 1) +
                   "\",Kanal " + QByteArray::number(i) + " Türkçe Işık\nhttp://127.0.0.1:9/k" + QByteArray::number(i) + ".m3u8\n");
}

struct Shown {
    double firstRowsMs;  // the navigation's start to the first rows on screen
    double wholeMs;      // to every entry in the page, ready for the search
};

Shown showList(QWebEngineView& view, const QString& address) {
    view.load(QUrl(QStringLiteral("about:blank")));
    QTest::qWait(100);
    QElapsedTimer shown;
    shown.start();
    view.load(QUrl(address));
    // Told by the page itself (the BenchView watch of ".kanal"): a poll from outside waits behind the page's
    // script while it takes in the rest of a big list.
    QVariant first;
    while ((first = evaluate(view, QStringLiteral("window.firstRowsAt === undefined ? null : window.firstRowsAt"))).isNull())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    while (!evaluate(view, QStringLiteral("typeof data === 'object' && data.whole === true")).toBool())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return {first.toDouble(), shown.nsecsElapsed() / 1e6};
}

// One key typed in the search, to the frame after its rows are drawn, in ms.
double typeKey(QWebEngineView& view, QChar key) {
    evaluate(view, QStringLiteral(
        "{ window.keyMs = null; const s = document.getElementById('ara'); s.focus();"
        "s.addEventListener('input', e => requestAnimationFrame(() => setTimeout(() => { window.keyMs = performance.now() - e.timeStamp; })), {once: true}); }"));
    QTest::keyClick(view.focusProxy(), key.toLatin1());
    QVariant ms;
    const QDeadlineTimer deadline(5000);
    while ((ms = evaluate(view, QStringLiteral("window.keyMs"))).isNull() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    if (ms.isNull()) {
        std::fprintf(stderr, "a key typed in the search drew nothing in 5 s\n");
        std::exit(1);
    }
    return ms.toDouble();
}

// The real player started with a home of its own: from the start to its list window's page
// loaded ("list panes shown", the player's own start-up notice) and to the page's first rows
// on screen ("list rows shown", the page's notice on its console), in ms.
struct PlayerShown {
    double panesMs = -1;
    double rowsMs = -1;
};

PlayerShown startPlayer(const QString& program, const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("lumeq.startup.debug=true;js.info=true"));
    QProcess player;
    player.setProcessEnvironment(environment);
    player.setReadChannel(QProcess::StandardError);
    PlayerShown shown;
    QElapsedTimer started;
    started.start();
    player.start(program, {});
    const QDeadlineTimer deadline(120000);
    while (shown.rowsMs < 0 && !deadline.hasExpired() && player.state() != QProcess::NotRunning) {
        if (!player.canReadLine() && !player.waitForReadyRead(100)) continue;
        const double now = started.nsecsElapsed() / 1e6;
        while (player.canReadLine()) {
            const QByteArray line = player.readLine();
            if (line.contains("list panes shown")) shown.panesMs = now;
            if (line.contains("list rows shown")) shown.rowsMs = now;
        }
    }
    player.terminate();
    if (!player.waitForFinished(10000)) {
        player.kill();
        player.waitForFinished();
    }
    if (shown.rowsMs < 0) {
        std::fprintf(stderr, "the player showed no rows of its list within 120 s\n");
        std::exit(1);
    }
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2 || argc == 4) {
        std::fprintf(stderr, "usage: %s SERVICE_PROGRAM [ROUNDS [PLAYER_PROGRAM PORT]]\n", argv[0]);
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    QTemporaryDir work;
    writePlaylist(work.filePath(QStringLiteral("small.m3u")), 100);
    writePlaylist(work.filePath(QStringLiteral("big.m3u")), 10000);

    // Drawn as the player's panes are.
    lumeq::drawPanesWithoutGl();
    // In every page from its start: the time from the navigation's start to the frame that
    // shows the first rows.
    lumeq::bench::BenchView bench(QSize(299, 199), {{".kanal", "firstRowsAt"}});
    QWebEngineView& view = bench.view();

    std::vector<double> startSmall, startBig, shownSmall, shownBig, wholeSmall, wholeBig, keys;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir homeSmall, homeBig;
        const BenchService small(program, {QStringLiteral("--playlist"), work.filePath(QStringLiteral("small.m3u"))}, homeSmall);
        const BenchService big(program, {QStringLiteral("--playlist"), work.filePath(QStringLiteral("big.m3u"))}, homeBig);
        startSmall.push_back(small.startMs());
        startBig.push_back(big.startMs());
        // The order flips every round, so that a busy machine weighs on both.
        const auto measure = [&](const BenchService& service, std::vector<double>& shown, std::vector<double>& whole) {
            const Shown times = showList(view, service.address(QStringLiteral("/livetv/list1.php")));
            shown.push_back(times.firstRowsMs);
            whole.push_back(times.wholeMs);
        };
        if (round % 2) {
            measure(big, shownBig, wholeBig);
            measure(small, shownSmall, wholeSmall);
        } else {
            measure(small, shownSmall, wholeSmall);
            measure(big, shownBig, wholeBig);
        }
        showList(view, big.address(QStringLiteral("/livetv/list1.php")));
        QTest::qWait(300);
        for (const QChar key : QStringLiteral("isik 7")) keys.push_back(typeKey(view, key));
    }
    // The player, against the service on its built-in port, one playlist after the other.
    std::vector<double> playerPanesSmall, playerPanesBig, playerRowsSmall, playerRowsBig;
    if (argc > 4) {
        const QString player = QString::fromLocal8Bit(argv[3]);
        const quint16 port = quint16(atoi(argv[4]));
        const QTemporaryDir playerHome;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            QDir().mkpath(playerHome.filePath(QString::fromLatin1(name)));
        QFile::setPermissions(playerHome.filePath(QStringLiteral("XDG_RUNTIME_DIR")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const auto measure = [&](const QString& playlist, std::vector<double>& panes, std::vector<double>& rows) {
            QTemporaryDir home;
            const BenchService service(program, {QStringLiteral("--playlist"), work.filePath(playlist)}, home, port);
            const PlayerShown shown = startPlayer(player, playerHome);
            panes.push_back(shown.panesMs);
            rows.push_back(shown.rowsMs);
        };
        for (int round = 0; round < rounds; ++round) {
            const bool bigFirst = round % 2;
            measure(bigFirst ? QStringLiteral("big.m3u") : QStringLiteral("small.m3u"), bigFirst ? playerPanesBig : playerPanesSmall,
                    bigFirst ? playerRowsBig : playerRowsSmall);
            measure(bigFirst ? QStringLiteral("small.m3u") : QStringLiteral("big.m3u"), bigFirst ? playerPanesSmall : playerPanesBig,
                    bigFirst ? playerRowsSmall : playerRowsBig);
        }
    }

    const double ratio = median(shownBig) / median(shownSmall);
    const double key = median(keys);
    std::printf("service start to list served, 100 entries: %.1f ms (median of %d)\n", median(startSmall), rounds);
    std::printf("service start to list served, 10,000 entries: %.1f ms\n", median(startBig));
    std::printf("list shown, 100 entries: %.1f ms\n", median(shownSmall));
    std::printf("list shown, 10,000 entries: %.1f ms (%.2fx; target <= 1.5x: %s)\n", median(shownBig), ratio,
                ratio <= 1.5 ? "met" : "missed");
    std::printf("every entry in the page, 100 entries: %.1f ms; 10,000 entries: %.1f ms\n", median(wholeSmall), median(wholeBig));
    std::printf("keystroke to filtered rows shown, 10,000 entries: %.1f ms median, %.1f ms worst of %zu (target <= 50 ms: %s)\n",
                key, *std::max_element(keys.begin(), keys.end()), keys.size(), key <= 50 ? "met" : "missed");
    bool playerMet = true;
    if (!playerRowsSmall.empty()) {
        const double playerRatio = median(playerRowsBig) / median(playerRowsSmall);
        playerMet = playerRatio <= 1.5;
        std::printf("player, start to list page loaded: 100 entries %.1f ms, 10,000 entries %.1f ms\n",
                    median(playerPanesSmall), median(playerPanesBig));
        std::printf("player, start to first rows shown, 100 entries: %.1f ms (%.1f-%.1f)\n", median(playerRowsSmall),
                    *std::min_element(playerRowsSmall.begin(), playerRowsSmall.end()),
                    *std::max_element(playerRowsSmall.begin(), playerRowsSmall.end()));
        std::printf("player, start to first rows shown, 10,000 entries: %.1f ms (%.1f-%.1f) (%.2fx; target <= 1.5x: %s)\n",
                    median(playerRowsBig), *std::min_element(playerRowsBig.begin(), playerRowsBig.end()),
                    *std::max_element(playerRowsBig.begin(), playerRowsBig.end()), playerRatio, playerMet ? "met" : "missed");
    }
    return ratio <= 1.5 && key <= 50 && playerMet ? 0 : 1;
}
