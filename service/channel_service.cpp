#include "channel_service.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>

#include "hls_channel.h"
#include "http_server.h"
#include "icecast_server.h"
#include "log.h"
#include "loop_cache.h"
#include "radio_station.h"
#include "ts_channel.h"

namespace lumeq::service {

namespace {

QString randomPassword() {
    return QString::number(QRandomGenerator::system()->generate64(), 16);
}

}  // namespace

std::variant<Tools, QString> findTools() {
    Tools tools{QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                QStandardPaths::findExecutable(QStringLiteral("icecast2"))};
    for (const auto& [path, name] : {std::pair{tools.ffmpeg, QStringLiteral("ffmpeg")},
                                     std::pair{tools.icecast, QStringLiteral("icecast2")}})
        if (path.isEmpty())
            return QStringLiteral("%1 was not found on the PATH; install the Debian package %1").arg(name);
    return tools;
}

ChannelService::ChannelService(ServiceOptions options, Tools tools, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      tools_(std::move(tools)),
      temp_(QDir::tempPath() + QStringLiteral("/lumeq-channel-service-XXXXXX")) {}

ChannelService::~ChannelService() {
    stop();
}

bool ChannelService::start(QString* error) {
    if (!takePorts(error) || !makeFolders(error)) return false;

    const QString hlsFolder = temp_.filePath(QStringLiteral("live"));
    const QString icecastFolder = temp_.filePath(QStringLiteral("icecast"));
    cache_ = new LoopCache(options_.cacheDir, tools_.ffmpeg, this);
    connect(cache_, &LoopCache::failed, this, &ChannelService::failed);

    icecast_ = new IcecastServer(tools_.icecast,
                                 {options_.icecastPort, randomPassword(), randomPassword(), icecastFolder,
                                  channelsOfKind(ChannelKind::Radio)},
                                 this);
    for (const Channel& channel : channelCatalog()) channels_.push_back(makeLiveChannel(channel, hlsFolder));
    if (!icecast_->start(error)) return false;

    logLine(QStringLiteral("pages on http://127.0.0.1:%1/, maker's site on http://127.0.0.1:%2/, radio on "
                           "http://127.0.0.1:%3/; working folder %4")
                .arg(options_.port)
                .arg(options_.makerPort)
                .arg(options_.icecastPort)
                .arg(temp_.path()));
    startChannels();
    return true;
}

bool ChannelService::takePorts(QString* error) {
    site_ = std::make_unique<Site>(
        Site::Ports{options_.port, options_.makerPort, options_.icecastPort},
        temp_.filePath(QStringLiteral("live")), [this](const Channel& channel) -> TsBroadcast* {
            for (LiveChannel* live : channels_)
                if (auto* ts = qobject_cast<TsChannel*>(live); ts && &ts->channel() == &channel)
                    return &ts->broadcast();
            Q_UNREACHABLE();
        },
        userChannels_);
    serviceServer_ = new HttpServer(
        QStringLiteral("pages"), [this](const HttpRequest& request) { return site_->answerService(request); }, this);
    makerServer_ = new HttpServer(
        QStringLiteral("maker's site"), [this](const HttpRequest& request) { return site_->answerMaker(request); },
        this);
    if (!serviceServer_->listen(options_.port, error) || !makerServer_->listen(options_.makerPort, error))
        return false;
    // icecast2 takes its port itself, later: find out now whether it is free, while a clear
    // message can still be given.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, options_.icecastPort)) {
        *error = QStringLiteral("cannot listen on 127.0.0.1:%1 for the radio stations (icecast2): %2")
                     .arg(options_.icecastPort)
                     .arg(probe.errorString());
        return false;
    }
    return true;
}

bool ChannelService::makeFolders(QString* error) {
    if (!temp_.isValid()) {
        *error = QStringLiteral("cannot make a working folder in %1: %2").arg(QDir::tempPath(), temp_.errorString());
        return false;
    }
    // Others may pass through, not look in: icecast2 may run under another account and needs
    // its own folder inside.
    QFile::setPermissions(temp_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                            | QFile::ExeOther);
    QDir temp(temp_.path());
    if (!temp.mkdir(QStringLiteral("live")) || !temp.mkdir(QStringLiteral("icecast"))) {
        *error = QStringLiteral("cannot make folders in %1").arg(temp_.path());
        return false;
    }
    if (!QDir().mkpath(options_.cacheDir) || !QFileInfo(options_.cacheDir).isWritable()) {
        *error = QStringLiteral("cannot write the cache folder %1").arg(options_.cacheDir);
        return false;
    }
    return true;
}

LiveChannel* ChannelService::makeLiveChannel(const Channel& channel, const QString& hlsFolder) {
    switch (channel.kind) {
    case ChannelKind::HlsTv: return new HlsChannel(channel, tools_.ffmpeg, hlsFolder, this);
    case ChannelKind::TsTv: return new TsChannel(channel, tools_.ffmpeg, this);
    case ChannelKind::Radio: return new RadioStation(channel, tools_.ffmpeg, *icecast_, this);
    }
    Q_UNREACHABLE();
}

void ChannelService::startChannels() {
    for (LiveChannel* live : channels_) {
        connect(live, &LiveChannel::onAir, this, [this, live] { channelOnAir(live->channel()); });
        cache_->ensure(loopRecipe(live->channel()), [live](const QString& loop) { live->start(loop); });
    }
}

void ChannelService::channelOnAir(const Channel& channel) {
    logLine(QStringLiteral("on air: %1").arg(channel.name));
    if (++channelsOnAir_ == channelCatalog().size()) logLine(QStringLiteral("all channels on air"));
}

std::vector<ChildProcess*> ChannelService::children() const {
    std::vector<ChildProcess*> all;
    for (LiveChannel* live : channels_) all.push_back(live->process());
    if (icecast_) all.push_back(&icecast_->process());
    std::erase(all, nullptr);
    return all;
}

void ChannelService::stop() {
    // All are asked first and waited for after, so they end together.
    const std::vector<ChildProcess*> all = children();
    for (ChildProcess* child : all) child->requestStop();
    for (ChildProcess* child : all) child->finishStop();
}

}  // namespace lumeq::service
