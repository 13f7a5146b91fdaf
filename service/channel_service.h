#pragma once
// The whole service: the two web ports, icecast2 and one live channel per channel of the
// catalog, all in a temporary folder that goes away with it.
#include <QObject>
#include <QTemporaryDir>

#include <memory>
#include <variant>
#include <vector>

#include "options.h"
#include "site.h"
#include "user_channels.h"

namespace lumeq::service {

class ChildProcess;
class HttpServer;
class IcecastServer;
class LiveChannel;
class LoopCache;

struct Tools {
    QString ffmpeg;
    QString icecast;
};

// The helper programs from the PATH, or a message naming the one that is missing.
std::variant<Tools, QString> findTools();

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
    LiveChannel* makeLiveChannel(const Channel& channel, const QString& hlsFolder);
    void startChannels();
    void channelOnAir(const Channel& channel);
    std::vector<ChildProcess*> children() const;

    ServiceOptions options_;
    Tools tools_;
    QTemporaryDir temp_;
    UserChannels userChannels_;
    std::unique_ptr<Site> site_;
    HttpServer* serviceServer_ = nullptr;
    HttpServer* makerServer_ = nullptr;
    LoopCache* cache_ = nullptr;
    IcecastServer* icecast_ = nullptr;
    std::vector<LiveChannel*> channels_;
    size_t channelsOnAir_ = 0;
};

}  // namespace lumeq::service
