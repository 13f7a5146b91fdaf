// How fast the channel service reads a program guide and a big playlist, and how much memory
// it takes doing so: the service's own readers on the files bench/guide_bench.sh writes, the
// guide read as the service reads it, on a worker's thread and handed over on the event loop.
// Prints the figures and the targets; exits 1 when a target is missed.
#include "base/serial_worker.h"
#include "guide/guide_match.h"
#include "guide/xmltv_guide.h"
#include "playlists/playlist_reader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sys/resource.h>

#include <cstdio>

using namespace lumeq::service;

namespace {

constexpr double kMinGuideMegabytesPerSecond = 50;
constexpr double kMaxPeakMegabytes = 150;

rusage usageNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double peakMegabytes() {
    return double(usageNow().ru_maxrss) / 1024;  // kilobytes on Linux
}

// The processor time (user and system) this process has had.
double cpuSeconds() {
    const rusage usage = usageNow();
    const auto secondsOf = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
}

double seconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GUIDE(.xml|.xml.gz) PLAYLIST.m3u\n", argv[0]);
        return 2;
    }
    const QString guidePath = QString::fromLocal8Bit(argv[1]);
    const QString playlistPath = QString::fromLocal8Bit(argv[2]);

    QElapsedTimer timer;
    timer.start();
    const Playlist playlist = readPlaylistFile(playlistPath);
    const double playlistSeconds = seconds(timer);

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    timer.restart();
    const double cpuBefore = cpuSeconds();
    ProgramGuide guide;
    QEventLoop handedOver;
    SerialWorker worker(QStringLiteral("guide reading"));
    worker.run([&](const std::atomic_bool& stopRequested) -> SerialWorker::Handover {
        ProgramGuide read = readGuideFile(guidePath, guideWindowAround(now), {}, &stopRequested);
        return [&, read] {
            guide = read;
            handedOver.quit();
        };
    });
    handedOver.exec();
    const double guideSeconds = seconds(timer);
    const double guideCpuSeconds = cpuSeconds() - cpuBefore;
    qsizetype kept = 0;
    for (const auto& programmes : guide.programmes) kept += qsizetype(programmes.size());

    timer.restart();
    const GuideMatch match(guide);
    int matched = 0;
    int onNow = 0;
    for (const PlaylistEntry& entry : playlist.entries) {
        const QString id = match.channelFor(entry);
        matched += !id.isEmpty();
        onNow += nowAndNext(guide, id, now).now != nullptr;
    }
    const double matchSeconds = seconds(timer);

    const double fileMegabytes = double(QFileInfo(guidePath).size()) / (1024 * 1024);
    const bool packed = guidePath.endsWith(QLatin1StringView(".gz"));
    // Speed counts the text read: for a packed guide, the plain one beside it (gzip -k keeps it).
    const double textMegabytes =
        packed ? double(QFileInfo(guidePath.chopped(3)).size()) / (1024 * 1024) : fileMegabytes;
    const double peak = peakMegabytes();
    std::printf("playlist: %zu entries in %.3f s\n", playlist.entries.size(), playlistSeconds);
    std::printf("guide: %.1f MB on disk%s, %zu channels, %lld programmes kept, in %.2f s (%.2f s of processor)",
                fileMegabytes, packed ? " (gzip)" : "", guide.channels.size(), static_cast<long long>(kept),
                guideSeconds, guideCpuSeconds);
    if (textMegabytes > 0)
        std::printf(" = %.1f MB/s of text (%.1f MB/s of processor time)", textMegabytes / guideSeconds,
                    textMegabytes / guideCpuSeconds);
    std::printf("\nmatch + now/next: %d of %zu entries matched, %d on now, in %.3f s\n", matched,
                playlist.entries.size(), onNow, matchSeconds);
    std::printf("peak RSS: %.1f MB\n", peak);
    for (const QString& problem : playlist.problems + guide.problems)
        std::printf("problem: %s\n", qPrintable(problem));

    bool met = peak <= kMaxPeakMegabytes;
    std::printf("target peak RSS <= %.0f MB: %s\n", kMaxPeakMegabytes, met ? "met" : "MISSED");
    if (!packed) {
        const bool fast = textMegabytes / guideSeconds >= kMinGuideMegabytesPerSecond;
        std::printf("target guide read >= %.0f MB/s: %s\n", kMinGuideMegabytesPerSecond, fast ? "met" : "MISSED");
        met = met && fast;
    }
    return met ? 0 : 1;
}
