#pragma once
// A TV channel as one continuous MPEG-TS over HTTP: ffmpeg writes the looping stream to its
// standard output and every listener gets the same bytes from then on. On air at the first bytes.
#include "builtin/live_channel.h"
#include "builtin/ts_broadcast.h"

namespace lumeq::service {

class TsChannel : public LiveChannel {
    Q_OBJECT
public:
    TsChannel(const Channel& channel, QString ffmpeg, QObject* parent = nullptr);

    TsBroadcast& broadcast() { return broadcast_; }

private:
    QStringList liveArguments(const QString& loop) const override;
    void watch(ChildProcess& live) override;

    TsBroadcast broadcast_;
};

}  // namespace lumeq::service
