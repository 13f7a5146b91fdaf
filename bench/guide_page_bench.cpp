// The guide in the browser (the service's home page) with a big list and guide: the real service
// started on a playlist and a guide written by bench/make_guide.py, 100 channels and 10,000, each
// with 48 hours of programmes, its home page shown in one Qt WebEngine view of a browser window's
// size, the order of the two flipped every round. Measures the page's first paint (the
// navigation's start to the frame after the first rows, and after their first programmes, are in
// the page) and one scroll step (a screen further down, to the frame after every row in sight has
// its programmes), 10,000 channels against 100.
//   lumeq-bench-guide-page SERVICE_PROGRAM SMALL_FOLDER BIG_FOLDER [ROUNDS]
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <cstdio>
#include <vector>

#include "bench_service.h"
#include "web_panes/panes_without_gl.h"

namespace {

using lumeq::bench::BenchService;
using lumeq::bench::evaluate;
using lumeq::bench::median;

constexpr int kScrollSteps = 3;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// Waits until the script's value is not null; fails after a minute.
QVariant waitForValue(QWebEngineView& view, const QString& script, const char* what) {
    const QDeadlineTimer deadline(60000);
    QVariant value;
    while ((value = evaluate(view, script)).isNull()) {
        if (deadline.hasExpired()) fail(what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return value;
}

// Until the service has read the guide: its first channel has programmes now.
void waitForGuide(const BenchService& service) {
    const QString id = QJsonDocument::fromJson(service.get(QStringLiteral("/livetv/list1.json?first=1")))[QStringLiteral("groups")][0]
                           [QStringLiteral("channels")][0][QStringLiteral("id")]
                               .toString();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString ask = QStringLiteral("/livetv/guide.json?from=%1&to=%2&ids=%3").arg(now).arg(now + 3600).arg(id);
    const QDeadlineTimer deadline(180000);
    while (QJsonDocument::fromJson(service.get(ask))[QStringLiteral("programmes")][id].toArray().isEmpty()) {
        if (deadline.hasExpired()) fail("the service did not read the guide within 3 minutes");
        QTest::qWait(200);
    }
}

struct FirstPaint {
    double rowsMs;        // the navigation's start to the frame after the first rows
    double programmesMs;  // and after their first programmes
};

FirstPaint showGuide(QWebEngineView& view, const QString& address) {
    view.load(QUrl(QStringLiteral("about:blank")));
    QTest::qWait(100);
    view.load(QUrl(address));
    const double rows = waitForValue(view, QStringLiteral("window.rowsAt === undefined ? null : window.rowsAt"), "no rows in a minute").toDouble();
    const double programmes =
        waitForValue(view, QStringLiteral("window.programmesAt === undefined ? null : window.programmesAt"), "no programmes in a minute").toDouble();
    // The rest of the list in, before any scrolling.
    waitForValue(view, QStringLiteral("list.whole ? true : null"), "the whole list did not come in a minute");
    return {rows, programmes};
}

// A screen further down, to the frame after every row in sight has its programmes, in ms.
double scrollStep(QWebEngineView& view) {
    evaluate(view, QStringLiteral(R"({
      window.stepMs = null;
      const started = performance.now();
      scroller.scrollTop += scroller.clientHeight - RULER;
      const check = () => {
        // The rows the new place shows, by the page's own reckoning: drawn, each with programmes.
        const top = scroller.scrollTop;
        const ids = rows.slice(firstRowAt(offsets, top), firstRowAt(offsets, top + scroller.clientHeight - RULER) + 1)
                        .filter(r => r.channel).map(r => r.channel.id);
        if (ids.length && ids.every(id => document.querySelector('.satir[data-id="' + CSS.escape(id) + '"] .program')))
          setTimeout(() => { window.stepMs = performance.now() - started; });
        else
          requestAnimationFrame(check);
      };
      requestAnimationFrame(check);
    })"));
    return waitForValue(view, QStringLiteral("window.stepMs"), "a scroll step drew no programmes in a minute").toDouble();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SERVICE_PROGRAM SMALL_FOLDER BIG_FOLDER [ROUNDS]\n", argv[0]);
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QDir small(QString::fromLocal8Bit(argv[2])), big(QString::fromLocal8Bit(argv[3]));
    const int rounds = argc > 4 ? std::max(1, atoi(argv[4])) : 5;
    const auto arguments = [](const QDir& folder) {
        return QStringList{QStringLiteral("--playlist"), folder.filePath(QStringLiteral("loopback.m3u")), QStringLiteral("--epg"),
                           folder.filePath(QStringLiteral("guide.xml"))};
    };

    lumeq::drawPanesWithoutGl();
    // In every page from its start: the frames after the first rows and the first programmes.
    lumeq::bench::BenchView bench(QSize(1200, 700), {{".satir", "rowsAt"}, {".program", "programmesAt"}});
    QWebEngineView& view = bench.view();

    QTemporaryDir homeSmall, homeBig;
    const BenchService smallService(program, arguments(small), homeSmall);
    const BenchService bigService(program, arguments(big), homeBig);
    waitForGuide(smallService);
    waitForGuide(bigService);

    std::vector<double> rowsSmall, rowsBig, paintSmall, paintBig, stepSmall, stepBig;
    const auto measure = [&](const BenchService& service, std::vector<double>& rows, std::vector<double>& paint,
                             std::vector<double>& steps) {
        const FirstPaint first = showGuide(view, service.address(QStringLiteral("/")));
        rows.push_back(first.rowsMs);
        paint.push_back(first.programmesMs);
        QTest::qWait(300);
        for (int step = 0; step < kScrollSteps; ++step) steps.push_back(scrollStep(view));
    };
    for (int round = 0; round < rounds; ++round) {
        // The order flips every round, so that a busy machine weighs on both.
        if (round % 2) {
            measure(bigService, rowsBig, paintBig, stepBig);
            measure(smallService, rowsSmall, paintSmall, stepSmall);
        } else {
            measure(smallService, rowsSmall, paintSmall, stepSmall);
            measure(bigService, rowsBig, paintBig, stepBig);
        }
    }

    const double paintRatio = median(paintBig) / median(paintSmall);
    const double stepRatio = median(stepBig) / median(stepSmall);
    std::printf("first rows shown: 100 channels %.1f ms, 10,000 channels %.1f ms (%.2fx) (median of %d)\n", median(rowsSmall),
                median(rowsBig), median(rowsBig) / median(rowsSmall), rounds);
    std::printf("first paint (rows with their programmes): 100 channels %.1f ms, 10,000 channels %.1f ms (%.2fx; target <= 1.5x: %s)\n",
                median(paintSmall), median(paintBig), paintRatio, paintRatio <= 1.5 ? "met" : "missed");
    std::printf("one scroll step to its programmes: 100 channels %.1f ms, 10,000 channels %.1f ms (%.2fx; target <= 1.5x: %s) (median of %zu)\n",
                median(stepSmall), median(stepBig), stepRatio, stepRatio <= 1.5 ? "met" : "missed", stepSmall.size());
    return paintRatio <= 1.5 && stepRatio <= 1.5 ? 0 : 1;
}
