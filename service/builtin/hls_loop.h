#pragma once
// An HLS channel without an encoder: its loop is cut once, at places a player can start at,
// into segments of about two seconds, and its live playlist is worked out from the clock on
// each request: the last six segments whose time has passed, numbered from the epoch. The
// numbers go up with the clock, and a segment's bytes are the same whoever asks, so players
// that join late see later content and two players see the same moment.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include "builtin/media_loop.h"

namespace lumeq::service {

class HlsLoop {
public:
    static constexpr int kListSize = 6;
    static constexpr qint64 kSegmentTicks = 2 * kTicksPerSecond;
    // A player that fell behind the playlist still gets its next segments for this long after
    // they ended; older numbers are no segment of the channel any more.
    static constexpr qint64 kKeptTicks = 2 * kListSize * kSegmentTicks;

    HlsLoop(std::shared_ptr<const MediaLoop> loop, QString slug);

    QByteArray playlist(qint64 clock) const;
    // The segment of this number, or nothing when it has not yet begun at the clock or ended
    // long before.
    QByteArray segment(qint64 number, qint64 clock) const;
    // "<slug>-<number>.ts"
    QString segmentName(qint64 number) const;

private:
    // The first unit of a segment, counted as the loop's units are.
    qint64 firstUnit(qint64 number) const;
    qint64 lengthOf(qint64 number) const;

    std::shared_ptr<const MediaLoop> loop_;
    QString slug_;
    std::vector<int> cuts_;  // the first unit of each segment of one pass
};

}  // namespace lumeq::service
