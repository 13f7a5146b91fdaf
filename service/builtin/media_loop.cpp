/*
 * Indexes a loop's units and maps between wall-clock ticks, unit numbers and bytes. A subclass
 * calls addUnit() for each unit in order, then finish() once. After that, timeOf() and dueBy()
 * convert between places and time, startAtOrBefore() finds an entry point, and bytes() copies
 * units while letting adapt() patch each one for its pass.
 */
#include "builtin/media_loop.h"

#include <QDateTime>

#include <algorithm>

namespace lumeq::service {

qint64 wallClockTicks() {
    return QDateTime::currentMSecsSinceEpoch() * (kTicksPerSecond / 1000);
}

void MediaLoop::addUnit(qsizetype offset, qint64 time, bool start) {
    if (start) starts_.push_back(static_cast<int>(times_.size()));
    offsets_.push_back(offset);
    times_.push_back(time);
}

void MediaLoop::finish(qsizetype end, qint64 duration) {
    offsets_.push_back(end);
    // A pass lasts at least as long as its units take to come, and never no time at all.
    duration_ = std::max({duration, times_.empty() ? qint64(0) : times_.back() + 1, qint64(1)});
    if (starts_.empty() && !times_.empty()) starts_.push_back(0);
}

void MediaLoop::adapt(char*, qsizetype, qint64) const {}

qint64 MediaLoop::timeOf(qint64 unit) const {
    // With four units at 0, 100, 200 and 300 and a duration of 400, unit 6 is index 2 of pass 1,
    // so it is due at 400 + 200 = 600.
    return unit / count() * duration_ + times_[unit % count()];
}

qint64 MediaLoop::dueBy(qint64 clock) const {
    const qint64 pass = clock / duration_;
    const qint64 within = clock % duration_;
    // With the same loop, clock 650 is pass 1 at 250, and three times are at most 250, so 4 + 3 =
    // 7 units are due.
    return pass * count() + (std::upper_bound(times_.begin(), times_.end(), within) - times_.begin());
}

qint64 MediaLoop::startAtOrBefore(qint64 unit) const {
    const qint64 pass = unit / count();
    const auto index = static_cast<int>(unit % count());
    auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
    // No start lies at or before the index in this pass, so the answer is the last start of the
    // previous pass.
    if (after == starts_.begin()) return (pass - 1) * count() + starts_.back();
    return pass * count() + *(after - 1);
}

QByteArray MediaLoop::bytes(qint64 from, qint64 to) const {
    QByteArray out;
    for (qint64 unit = from; unit < to;) {
        const qint64 pass = unit / count();
        const qint64 first = unit % count();
        // Each round copies one contiguous run within a single pass. Units 3 to 6 of a four-unit
        // loop give unit 3 of pass 0, then units 0 and 1 of pass 1.
        const qint64 last = std::min<qint64>(count(), first + (to - unit));
        const qsizetype at = out.size();
        out += data_.sliced(offsets_[first], offsets_[last] - offsets_[first]);
        for (qint64 i = first; i < last; ++i)
            adapt(out.data() + at + (offsets_[i] - offsets_[first]), offsets_[i + 1] - offsets_[i], pass);
        unit += last - first;
    }
    return out;
}

}  // namespace lumeq::service
