#pragma once
// A cached loop played endlessly by the wall clock, with no encoder running: the loop is cut
// into units that can be sent on their own (MPEG-TS packets, MP3 frames), each due at its
// time within the loop, and repeated back to back forever since a fixed epoch. So every
// listener, whenever it comes, gets what is on at that moment, and two listeners get the same
// moment, while nothing at all runs for a channel nobody is watching.
//
// Places in the endless stream are unit numbers counted from the epoch: unit u is unit
// u % count() of loop u / count().
#include <QByteArray>

#include <vector>

namespace lumeq::service {

// Times are in the 90 kHz ticks of MPEG time stamps.
constexpr qint64 kTicksPerSecond = 90000;

// The wall clock in ticks since the epoch.
qint64 wallClockTicks();

class MediaLoop {
public:
    virtual ~MediaLoop() = default;

    // False when the file held no unit; the loop is unusable then.
    bool isEmpty() const { return times_.empty(); }
    qint64 count() const { return static_cast<qint64>(times_.size()); }
    // One pass of the loop.
    qint64 duration() const { return duration_; }

    // When the unit is due.
    qint64 timeOf(qint64 unit) const;
    // The number of units due by then: the first unit not yet due.
    qint64 dueBy(qint64 clock) const;
    // The last place at or before the unit where a listener can start.
    qint64 startAtOrBefore(qint64 unit) const;
    // The places where a listener can start within one pass, as unit indexes, in order.
    const std::vector<int>& starts() const { return starts_; }
    // The bytes of units [from, to) of the endless stream, as that pass plays them.
    QByteArray bytes(qint64 from, qint64 to) const;

protected:
    explicit MediaLoop(QByteArray data) : data_(std::move(data)) {}
    // Units come in file order, their times from 0 on, not falling.
    void addUnit(qsizetype offset, qint64 time, bool start);
    // The whole loop is known: its units end at `end` of the data and a pass lasts `duration`.
    void finish(qsizetype end, qint64 duration);
    const QByteArray& data() const { return data_; }
    // Makes one unit fit its pass (a pass's time stamps follow the last one's).
    virtual void adapt(char* unit, qsizetype size, qint64 pass) const;

private:
    QByteArray data_;
    std::vector<qsizetype> offsets_;  // one more than the units: the end of the last
    std::vector<qint64> times_;
    std::vector<int> starts_;
    qint64 duration_ = 0;
};

}  // namespace lumeq::service
