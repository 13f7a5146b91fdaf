#include "builtin/builtin_channels.h"

#include <QFile>

#include "base/log.h"
#include "builtin/clocked_stream.h"
#include "builtin/hls_loop.h"
#include "builtin/loop_cache.h"
#include "builtin/loop_recipes.h"
#include "builtin/mp3_loop.h"
#include "builtin/ts_loop.h"

namespace lumeq::service {

namespace {

// What a new radio listener gets at once, as icecast2's burst gives it: the player starts with
// a few seconds of sound in hand. A TV viewer starts at the last key frame instead.
constexpr qint64 kRadioLead = 4 * kTicksPerSecond;

// A loop is a few hundred kilobytes; more means a file that is not ours.
constexpr qint64 kMaxLoopBytes = 64 * 1024 * 1024;

}  // namespace

BuiltinChannels::BuiltinChannels(BuiltinSettings settings, QObject* parent) : QObject(parent), settings_(std::move(settings)) {}

BuiltinChannels::~BuiltinChannels() {
    stop();
}

void BuiltinChannels::start() {
    cache_ = new LoopCache(settings_.cacheDir, settings_.ffmpeg, this);
    connect(cache_, &LoopCache::failed, this, &BuiltinChannels::failed);
    for (const Channel& channel : channelCatalog())
        cache_->ensure(loopRecipe(channel), [this, &channel](const QString& file) { putOnAir(channel, file); });
}

const HlsLoop* BuiltinChannels::hls(const Channel& channel) const {
    const auto found = hls_.find(&channel);
    return found == hls_.end() ? nullptr : found->second.get();
}

ClockedStream* BuiltinChannels::stream(const Channel& channel) const {
    const auto found = streams_.find(&channel);
    return found == streams_.end() ? nullptr : found->second;
}

void BuiltinChannels::putOnAir(const Channel& channel, const QString& loopFile) {
    QFile file(loopFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxLoopBytes) {
        emit failed(QStringLiteral("cannot read the loop %1: %2").arg(loopFile, file.errorString()));
        return;
    }
    std::shared_ptr<const MediaLoop> loop;
    if (isTv(channel))
        loop = std::make_shared<TsLoop>(file.readAll());
    else
        loop = std::make_shared<Mp3Loop>(file.readAll());
    if (loop->isEmpty()) {
        emit failed(QStringLiteral("the loop %1 holds no stream").arg(loopFile));
        return;
    }
    switch (channel.kind) {
    case ChannelKind::HlsTv: hls_[&channel] = std::make_unique<HlsLoop>(loop, channel.slug); break;
    case ChannelKind::TsTv: streams_[&channel] = new ClockedStream(channel.name, loop, 0, wallClockTicks, this); break;
    case ChannelKind::Radio:
        streams_[&channel] = new ClockedStream(channel.name, loop, kRadioLead, wallClockTicks, this);
        break;
    }
    logLine(QStringLiteral("on air: %1").arg(channel.name));
    if (++channelsOnAir_ == channelCatalog().size()) logLine(QStringLiteral("all channels on air"));
}

void BuiltinChannels::stop() {
    delete cache_;
    cache_ = nullptr;
}

}  // namespace lumeq::service
