#include "builtin/builtin_channels.h"

#include <QRandomGenerator>

#include "base/log.h"
#include "builtin/hls_channel.h"
#include "builtin/icecast_server.h"
#include "builtin/loop_cache.h"
#include "builtin/loop_recipes.h"
#include "builtin/radio_station.h"
#include "builtin/ts_channel.h"

namespace lumeq::service {

namespace {

QString randomPassword() {
    return QString::number(QRandomGenerator::system()->generate64(), 16);
}

}  // namespace

BuiltinChannels::BuiltinChannels(BuiltinSettings settings, QObject* parent) : QObject(parent), settings_(std::move(settings)) {}

BuiltinChannels::~BuiltinChannels() {
    stop();
}

bool BuiltinChannels::start(QString* error) {
    cache_ = new LoopCache(settings_.cacheDir, settings_.ffmpeg, this);
    connect(cache_, &LoopCache::failed, this, &BuiltinChannels::failed);
    icecast_ = new IcecastServer(settings_.icecast,
                                 {settings_.icecastPort, randomPassword(), randomPassword(), settings_.icecastFolder,
                                  channelsOfKind(ChannelKind::Radio)},
                                 this);
    for (const Channel& channel : channelCatalog()) channels_.push_back(makeLiveChannel(channel));
    if (!icecast_->start(error)) return false;
    for (LiveChannel* live : channels_) {
        connect(live, &LiveChannel::onAir, this, [this, live] { channelOnAir(live->channel()); });
        cache_->ensure(loopRecipe(live->channel()), [live](const QString& loop) { live->start(loop); });
    }
    return true;
}

TsBroadcast* BuiltinChannels::tsBroadcast(const Channel& channel) const {
    for (LiveChannel* live : channels_)
        if (auto* ts = qobject_cast<TsChannel*>(live); ts && &ts->channel() == &channel) return &ts->broadcast();
    return nullptr;
}

LiveChannel* BuiltinChannels::makeLiveChannel(const Channel& channel) {
    switch (channel.kind) {
    case ChannelKind::HlsTv: return new HlsChannel(channel, settings_.ffmpeg, settings_.hlsFolder, this);
    case ChannelKind::TsTv: return new TsChannel(channel, settings_.ffmpeg, this);
    case ChannelKind::Radio: return new RadioStation(channel, settings_.ffmpeg, *icecast_, this);
    }
    Q_UNREACHABLE();
}

void BuiltinChannels::channelOnAir(const Channel& channel) {
    logLine(QStringLiteral("on air: %1").arg(channel.name));
    if (++channelsOnAir_ == channelCatalog().size()) logLine(QStringLiteral("all channels on air"));
}

std::vector<ChildProcess*> BuiltinChannels::children() const {
    std::vector<ChildProcess*> all;
    for (LiveChannel* live : channels_) all.push_back(live->process());
    if (icecast_) all.push_back(&icecast_->process());
    std::erase(all, nullptr);
    return all;
}

void BuiltinChannels::stop() {
    const std::vector<ChildProcess*> all = children();
    for (ChildProcess* child : all) child->requestStop();
    for (ChildProcess* child : all) child->finishStop();
}

}  // namespace lumeq::service
