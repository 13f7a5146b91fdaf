#include "app/media_engine_start.h"

#include <utility>

namespace lumeq {

MediaEngineStart::MediaEngineStart(LateMediaPlayer& media, std::function<void()> make,
                                   std::chrono::milliseconds latest)
    : make_(std::move(make)) {
    latest_.setSingleShot(true);
    latest_.setInterval(latest);
    QObject::connect(&latest_, &QTimer::timeout, &latest_, [this] { waitOver(); });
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

void MediaEngineStart::listLoadEnded() { waitOver(); }

void MediaEngineStart::waitOver() {
    waitOver_ = true;
    makeIfDue();
}

void MediaEngineStart::makeIfDue() {
    if (!painted_ || !waitOver_ || !make_) return;
    latest_.stop();
    std::exchange(make_, nullptr)();
}

}  // namespace lumeq
