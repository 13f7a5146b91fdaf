#pragma once
// A cached MPEG-TS loop played by the clock: its packets, due at the time of the clock
// reference (PCR) before them, may be started at at each programme table (PAT), which the
// loop has only in front of key frames. Each pass's time stamps (PCR, PTS, DTS) go on from the
// last pass's and its packets' continuity counters from the last pass's, so that a player sees
// one unbroken stream, not a loop that jumps back.
#include <QHash>

#include "builtin/media_loop.h"

namespace lumeq::service {

class TsLoop : public MediaLoop {
public:
    static constexpr qsizetype kPacketSize = 188;

    explicit TsLoop(QByteArray ts);

private:
    void adapt(char* unit, qsizetype size, qint64 pass) const override;

    QHash<int, int> packetsWithPayload_;  // per PID, in one pass
};

}  // namespace lumeq::service
