/*
 * Runs ffmpeg with tsLiveArguments and passes each read of its standard output to one TsBroadcast,
 * marking the channel on air. Every start of the process resets the broadcast, so the new stream's
 * packets are not joined to the old one's leftovers.
 */
#include "builtin/ts_channel.h"

#include "builtin/live_arguments.h"

namespace lumeq::service {

TsChannel::TsChannel(const Channel& channel, QString ffmpeg, QObject* parent)
    : LiveChannel(channel, std::move(ffmpeg), parent), broadcast_(channel.name) {}

QStringList TsChannel::liveArguments(const QString& loop) const {
    return tsLiveArguments(channel(), loop);
}

void TsChannel::watch(ChildProcess& live) {
    live.keepStandardOutput();
    connect(&live.process(), &QProcess::readyReadStandardOutput, this, [this, &live] {
        broadcast_.feed(live.process().readAllStandardOutput());
        markOnAir();
    });
    connect(&live, &ChildProcess::started, this, [this] { broadcast_.restartStream(); });
}

}  // namespace lumeq::service
