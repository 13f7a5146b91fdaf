#include "builtin/hls_loop.h"

#include <cmath>

namespace lumeq::service {

HlsLoop::HlsLoop(std::shared_ptr<const MediaLoop> loop, QString slug) : loop_(std::move(loop)), slug_(std::move(slug)) {
    // Cut at the first start about two seconds after the last cut (the places to start at come
    // a little early or late of whole seconds); a tail shorter than a second stays with the
    // segment before.
    for (const int start : loop_->starts())
        if (cuts_.empty() || loop_->timeOf(start) - loop_->timeOf(cuts_.back()) >= kSegmentTicks * 3 / 4)
            cuts_.push_back(start);
    if (cuts_.size() > 1 && loop_->duration() - loop_->timeOf(cuts_.back()) < kTicksPerSecond) cuts_.pop_back();
}

qint64 HlsLoop::firstUnit(qint64 number) const {
    const auto perPass = static_cast<qint64>(cuts_.size());
    return number / perPass * loop_->count() + cuts_[number % perPass];
}

qint64 HlsLoop::lengthOf(qint64 number) const {
    return loop_->timeOf(firstUnit(number + 1)) - loop_->timeOf(firstUnit(number));
}

QString HlsLoop::segmentName(qint64 number) const {
    return slug_ + QLatin1Char('-') + QString::number(number) + QStringLiteral(".ts");
}

QByteArray HlsLoop::playlist(qint64 clock) const {
    // The segments that have ended by now: the last one is the one before the segment under way.
    const auto perPass = static_cast<qint64>(cuts_.size());
    qint64 current = clock / loop_->duration() * perPass;
    while (loop_->timeOf(firstUnit(current + 1)) <= clock) ++current;
    const qint64 first = std::max<qint64>(0, current - kListSize);
    qint64 longest = 0;
    QByteArray entries;
    for (qint64 number = first; number < current; ++number) {
        const qint64 length = lengthOf(number);
        longest = std::max(longest, length);
        entries += "#EXTINF:" + QByteArray::number(double(length) / kTicksPerSecond, 'f', 6) + ",\n"
                   + segmentName(number).toLatin1() + '\n';
    }
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:"
           + QByteArray::number(std::lround(double(longest) / kTicksPerSecond)) + "\n#EXT-X-MEDIA-SEQUENCE:"
           + QByteArray::number(first) + '\n' + entries;
}

QByteArray HlsLoop::segment(qint64 number, qint64 clock) const {
    if (number < 0 || loop_->timeOf(firstUnit(number)) > clock
        || loop_->timeOf(firstUnit(number + 1)) < clock - kKeptTicks)
        return {};
    return loop_->bytes(firstUnit(number), firstUnit(number + 1));
}

}  // namespace lumeq::service
