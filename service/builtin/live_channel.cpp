/*
 * Shared part of a live channel: start() makes the child process owned by this object, lets the
 * kind attach its watch, and then has the kind launch it; markOnAir() emits onAir at most once per
 * object.
 */
#include "builtin/live_channel.h"

namespace lumeq::service {

LiveChannel::LiveChannel(const Channel& channel, QString ffmpeg, QObject* parent)
    : QObject(parent), channel_(channel), ffmpeg_(std::move(ffmpeg)) {}

void LiveChannel::start(const QString& loop) {
    live_ = new ChildProcess(channel_.name, ffmpeg_, liveArguments(loop), this);
    watch(*live_);
    launch(*live_);
}

void LiveChannel::launch(ChildProcess& live) {
    live.start();
}

void LiveChannel::markOnAir() {
    if (onAir_) return;
    onAir_ = true;
    emit onAir();
}

}  // namespace lumeq::service
