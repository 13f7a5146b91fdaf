#pragma once

#include "options.h"
#include "site.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>
#include <variant>
#include <vector>

class ChildProcess;
class HlsChannel;
class HttpServer;
class IcecastServer;
class LoopCache;
class RadioStation;
class TsChannel;

struct Tools {
    QString ffmpeg;
    QString icecast;
};

// The helper programs from the PATH, or a message naming the one that is missing.
std::variant<Tools, QString> findTools();

// The whole service: the two web ports, icecast2 and one live ffmpeg per channel, all in a
// temporary folder that goes away with it.
class ChannelService : public QObject {
    Q_OBJECT
public:
    ChannelService(ServiceOptions options, Tools tools, QObject* parent = nullptr);
    ~ChannelService() override;

    // Takes the ports and starts the channels. False, with the reason, when a port is taken or
    // a folder cannot be made; nothing is left running then.
    bool start(QString* error);
    // Ends every child and waits for them.
    void stop();

signals:
    // Something the service cannot go on without broke (a loop could not be encoded).
    void failed(const QString& message);

private:
    bool makeFolders(QString* error);
    bool takePorts(QString* error);
    void startChannels();
    void channelOnAir(const Channel& channel);
    std::vector<ChildProcess*> children() const;

    ServiceOptions options_;
    Tools tools_;
    QTemporaryDir temp_;
    std::unique_ptr<Site> site_;
    HttpServer* serviceServer_ = nullptr;
    HttpServer* makerServer_ = nullptr;
    LoopCache* cache_ = nullptr;
    IcecastServer* icecast_ = nullptr;
    std::vector<HlsChannel*> hlsChannels_;
    std::vector<TsChannel*> tsChannels_;
    std::vector<RadioStation*> stations_;
    std::vector<std::pair<RadioStation*, QString>> stationsWaitingForIcecast_;
    bool icecastReady_ = false;
    size_t channelsOnAir_ = 0;
};
