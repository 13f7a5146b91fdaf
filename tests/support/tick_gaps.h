#pragma once
// Watches a timer that should fire at a steady pace and keeps the largest gap
// between two of its ticks: a UI thread held up by anything shows as a long gap.
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>
#include <chrono>

namespace lumeq::test {

class TickGaps {
public:
    explicit TickGaps(const QTimer& timer);
    ~TickGaps();
    TickGaps(const TickGaps&) = delete;
    TickGaps& operator=(const TickGaps&) = delete;

    // Forgets what was seen so far; the next tick starts a new watch.
    void restart();
    // The largest gap seen since the start, counting the time since the last tick.
    std::chrono::milliseconds largest() const;
    // The same, less the time the timer's thread stood ready to run while other
    // work had the processors: how long the program itself held its thread up.
    // On a machine busy with other work, this is the measure of the program's
    // own stalls. Equal to largest() where the kernel does not tell that time.
    std::chrono::milliseconds largestHeldUp() const;
    int ticks() const { return ticks_; }

private:
    void tick();
    qint64 heldUpSinceLastMs() const;

    QMetaObject::Connection connection_;
    QElapsedTimer sinceLast_;
    qint64 readyWaitAtLastNs_ = 0;
    qint64 largestMs_ = 0;
    qint64 largestHeldUpMs_ = 0;
    int ticks_ = 0;
};

}  // namespace lumeq::test
