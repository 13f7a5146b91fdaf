/*
 * Runs one channel's ffmpeg child and feeds everything it writes to standard output into the
 * shared broadcast, signalling onAir at the first output.
 */
#include "ts_channel.h"

#include "live_arguments.h"

TsChannel::TsChannel(const Channel& channel, QString ffmpeg, QObject* parent)
    : QObject(parent), channel_(channel), ffmpeg_(std::move(ffmpeg)), broadcast_(channel.name) {}

void TsChannel::start(const QString& loop) {
    live_ = new ChildProcess(channel_.name, ffmpeg_, tsLiveArguments(channel_, loop), this);
    live_->keepStandardOutput();
    // Every chunk is fed in the order it is read, so all listeners get the same bytes.
    connect(&live_->process(), &QProcess::readyReadStandardOutput, this, [this] {
        broadcast_.feed(live_->process().readAllStandardOutput());
        // onAir_ is never reset, so onAir comes once, not after restarts.
        if (!onAir_) {
            onAir_ = true;
            emit onAir();
        }
    });
    // Connected before start() so the first start is handled too; each start restarts the
    // broadcast's stream.
    connect(live_, &ChildProcess::started, this, [this] { broadcast_.restartStream(); });
    live_->start();
}
