#pragma once
// The built-in channels on air: icecast2 and one live ffmpeg per channel of the catalog, each
// playing its loop from the loop cache. Made while the channels are offered and deleted when
// they are not, so that their encoders run only then.
#include <QObject>
#include <QString>

#include <vector>

#include "builtin/channel_catalog.h"

namespace lumeq::service {

class ChildProcess;
class IcecastServer;
class LiveChannel;
class LoopCache;
class TsBroadcast;

struct BuiltinSettings {
    QString ffmpeg;
    QString icecast;
    quint16 icecastPort;
    QString cacheDir;    // the encoded loops
    QString hlsFolder;   // the live HLS playlists and segments
    QString icecastFolder;
};

class BuiltinChannels : public QObject {
    Q_OBJECT
public:
    BuiltinChannels(BuiltinSettings settings, QObject* parent = nullptr);
    // Stops every child and waits for them.
    ~BuiltinChannels() override;

    // Starts icecast2, then each channel once its loop is encoded. False, with the reason, when
    // icecast2 cannot be set up.
    bool start(QString* error);

    // The broadcast of an MPEG-TS channel.
    TsBroadcast* tsBroadcast(const Channel& channel) const;

    // Ends every child and waits for them (all asked first, so they end together).
    void stop();

signals:
    // A loop could not be encoded.
    void failed(const QString& message);

private:
    LiveChannel* makeLiveChannel(const Channel& channel);
    void channelOnAir(const Channel& channel);
    std::vector<ChildProcess*> children() const;

    BuiltinSettings settings_;
    LoopCache* cache_ = nullptr;
    IcecastServer* icecast_ = nullptr;
    std::vector<LiveChannel*> channels_;
    size_t channelsOnAir_ = 0;
};

}  // namespace lumeq::service
