#include "app/media_engine_start.h"

#include <utility>

namespace lumeq {

MediaEngineStart::MediaEngineStart(LateMediaPlayer& media, std::function<void()> make, Waits waits)
    : make_(std::move(make)) {
    for (auto [timer, interval] : {std::pair{&paint_, waits.paint}, std::pair{&latest_, waits.latest}}) {
        timer->setSingleShot(true);
        timer->setInterval(interval);
        QObject::connect(timer, &QTimer::timeout, timer, [this] { waitOver(); });
    }
    // Queued: the engine is made outside the event that brought the address (a
    // web pane's, for a pick), and the stand-in hands the address over then.
    QObject::connect(&media, &LateMediaPlayer::addressWaiting, &latest_, [this] { waitOver(); },
                     Qt::QueuedConnection);
}

void MediaEngineStart::windowsPainted(bool listLoads) {
    painted_ = true;
    if (listLoads)
        latest_.start();
    else
        waitOver_ = true;
    makeIfDue();
}

void MediaEngineStart::listLoadEnded() {
    if (!made()) paint_.start();
}

void MediaEngineStart::waitOver() {
    waitOver_ = true;
    makeIfDue();
}

void MediaEngineStart::makeIfDue() {
    if (!painted_ || !waitOver_ || !make_) return;
    paint_.stop();
    latest_.stop();
    std::exchange(make_, nullptr)();
}

}  // namespace lumeq
