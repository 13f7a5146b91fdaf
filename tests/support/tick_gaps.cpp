#include "support/tick_gaps.h"

#include <algorithm>

namespace lumeq::test {

TickGaps::TickGaps(const QTimer& timer) {
    connection_ = QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
    sinceLast_.start();
}

TickGaps::~TickGaps() { QObject::disconnect(connection_); }

void TickGaps::restart() {
    largestMs_ = 0;
    ticks_ = 0;
    sinceLast_.start();
}

void TickGaps::tick() {
    largestMs_ = std::max(largestMs_, sinceLast_.restart());
    ++ticks_;
}

std::chrono::milliseconds TickGaps::largest() const {
    return std::chrono::milliseconds(std::max(largestMs_, sinceLast_.elapsed()));
}

}  // namespace lumeq::test
