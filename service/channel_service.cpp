#include "channel_service.h"

#include "hls_channel.h"
#include "http_server.h"
#include "icecast_server.h"
#include "log.h"
#include "loop_cache.h"
#include "radio_station.h"
#include "ts_channel.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>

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

    IcecastSettings settings{options_.icecastPort, randomPassword(), randomPassword(), icecastFolder, {}};
    for (const Channel& channel : channelCatalog()) {
        switch (channel.kind) {
        case ChannelKind::HlsTv: hlsChannels_.push_back(new HlsChannel(channel, tools_.ffmpeg, hlsFolder, this)); break;
        case ChannelKind::TsTv: tsChannels_.push_back(new TsChannel(channel, tools_.ffmpeg, this)); break;
        case ChannelKind::Radio:
            settings.stations.push_back(&channel);
            stations_.push_back(new RadioStation(
                channel, tools_.ffmpeg,
                IcecastAccess{options_.icecastPort, settings.sourcePassword, settings.adminPassword}, this));
            break;
        }
    }
    icecast_ = new IcecastServer(tools_.icecast, settings, this);
    if (!icecast_->start(error)) return false;
    connect(icecast_, &IcecastServer::ready, this, [this] {
        icecastReady_ = true;
        for (const auto& [station, loop] : stationsWaitingForIcecast_) station->start(loop);
        stationsWaitingForIcecast_.clear();
    });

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
            for (TsChannel* ts : tsChannels_)
                if (&ts->channel() == &channel) return &ts->broadcast();
            Q_UNREACHABLE();
        });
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

void ChannelService::startChannels() {
    for (HlsChannel* hls : hlsChannels_) {
        connect(hls, &HlsChannel::onAir, this, [this, hls] { channelOnAir(hls->channel()); });
        cache_->ensure(loopRecipe(hls->channel()), [hls](const QString& loop) { hls->start(loop); });
    }
    for (TsChannel* ts : tsChannels_) {
        connect(ts, &TsChannel::onAir, this, [this, ts] { channelOnAir(ts->channel()); });
        cache_->ensure(loopRecipe(ts->channel()), [ts](const QString& loop) { ts->start(loop); });
    }
    for (RadioStation* station : stations_) {
        connect(station, &RadioStation::onAir, this, [this, station] { channelOnAir(station->channel()); });
        cache_->ensure(loopRecipe(station->channel()), [this, station](const QString& loop) {
            if (icecastReady_)
                station->start(loop);
            else
                stationsWaitingForIcecast_.emplace_back(station, loop);
        });
    }
}

void ChannelService::channelOnAir(const Channel& channel) {
    logLine(QStringLiteral("on air: %1").arg(channel.name));
    if (++channelsOnAir_ == channelCatalog().size()) logLine(QStringLiteral("all channels on air"));
}

std::vector<ChildProcess*> ChannelService::children() const {
    std::vector<ChildProcess*> all;
    for (HlsChannel* hls : hlsChannels_) all.push_back(hls->process());
    for (TsChannel* ts : tsChannels_) all.push_back(ts->process());
    for (RadioStation* station : stations_) all.push_back(station->process());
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
