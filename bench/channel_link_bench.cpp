// What a channel link adds to a channel switch: libmpv, as the player uses it, opens a loopback
// HLS channel by its own address, through the service's /ch/ link (an HTTP redirect), and
// through the link of a channel that wants request headers (the redirect, then the relay).
// Each zap runs from loadfile to the engine's playback-restart (the first frame ready), the
// three kinds taking turns; prints the lower quartile, the median and the spread of each.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

#include <mpv/client.h>

#include "loopback_channels.h"

namespace {

// Milliseconds from loadfile to playback-restart, or -1 when it does not come in 20 s.
double zap(mpv_handle* mpv, const QString& address) {
    const QByteArray file = address.toUtf8();
    const char* command[] = {"loadfile", file.constData(), nullptr};
    QElapsedTimer clock;
    clock.start();
    mpv_command(mpv, command);
    while (clock.elapsed() < 20000) {
        const mpv_event* event = mpv_wait_event(mpv, 0.5);
        if (event->event_id == MPV_EVENT_PLAYBACK_RESTART) return clock.nsecsElapsed() / 1e6;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lumeq::service;
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    const LoopbackChannels channels;
    if (!channels.ready()) {
        std::fprintf(stderr, "could not make or serve the loopback channel (is ffmpeg installed?)\n");
        return 1;
    }
    const struct {
        const char* what;
        QString address;
    } kinds[] = {
        {"direct", channels.open().address},
        {"through /ch (redirect)", channels.link(channels.open())},
        {"through /ch and the relay", channels.link(channels.guarded())},
    };

    mpv_handle* mpv = mpv_create();
    mpv_set_option_string(mpv, "vo", "null");
    mpv_set_option_string(mpv, "ao", "null");
    mpv_initialize(mpv);
    std::vector<std::vector<double>> times(std::size(kinds));
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < std::size(kinds); ++k) {
            const size_t kind = (k + round) % std::size(kinds);  // the order turns every round
            times[kind].push_back(zap(mpv, kinds[kind].address));
        }
    mpv_terminate_destroy(mpv);

    for (size_t k = 0; k < std::size(kinds); ++k) {
        std::vector<double>& t = times[k];
        std::sort(t.begin(), t.end());
        // The zaps fall in two groups on a busy machine, ~15 ms and ~45 ms, whatever the address:
        // the lower quartile shows the first, the median where the half falls.
        std::printf("%-28s lower quartile %.1f ms, median %.1f ms (%.1f–%.1f), %d zaps\n", kinds[k].what,
                    t[t.size() / 4], t[t.size() / 2], t.front(), t.back(), int(t.size()));
    }
    return 0;
}
