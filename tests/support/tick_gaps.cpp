#include "support/tick_gaps.h"

#include <algorithm>
#include <fstream>

namespace lumeq::test {

namespace {

// Nanoseconds the calling thread has spent ready to run, waiting for a
// processor: the second field of its schedstat. 0 where the kernel does not tell.
qint64 readyWaitNs() {
    std::ifstream schedstat("/proc/thread-self/schedstat");
    long long onCpu = 0;
    long long waiting = 0;
    schedstat >> onCpu >> waiting;
    return waiting;
}

}  // namespace

// Ticks and reads come on the timer's thread, so the wait read is that thread's.
TickGaps::TickGaps(const QTimer& timer) {
    connection_ = QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
    restart();
}

TickGaps::~TickGaps() { QObject::disconnect(connection_); }

void TickGaps::restart() {
    largestMs_ = 0;
    largestHeldUpMs_ = 0;
    ticks_ = 0;
    sinceLast_.start();
    readyWaitAtLastNs_ = readyWaitNs();
}

qint64 TickGaps::heldUpSinceLastMs() const {
    return sinceLast_.elapsed() - (readyWaitNs() - readyWaitAtLastNs_) / 1'000'000;
}

void TickGaps::tick() {
    largestHeldUpMs_ = std::max(largestHeldUpMs_, heldUpSinceLastMs());
    largestMs_ = std::max(largestMs_, sinceLast_.restart());
    readyWaitAtLastNs_ = readyWaitNs();
    ++ticks_;
}

std::chrono::milliseconds TickGaps::largest() const {
    return std::chrono::milliseconds(std::max(largestMs_, sinceLast_.elapsed()));
}

std::chrono::milliseconds TickGaps::largestHeldUp() const {
    return std::chrono::milliseconds(std::max(largestHeldUpMs_, heldUpSinceLastMs()));
}

}  // namespace lumeq::test
