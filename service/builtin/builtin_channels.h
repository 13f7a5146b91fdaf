#pragma once
// The built-in channels on air: each plays its loop from the loop cache by the clock, so none
// needs a helper program once its loop is encoded, and a channel nobody watches costs nothing.
// Made while the channels are offered and deleted when they are not.
#include <QObject>
#include <QString>

#include <map>
#include <memory>

#include "builtin/channel_catalog.h"

namespace lumeq::service {

class ClockedStream;
class HlsLoop;
class LoopCache;

struct BuiltinSettings {
    QString ffmpeg;    // encodes the loops that are not cached yet
    QString cacheDir;  // the encoded loops
};

class BuiltinChannels : public QObject {
    Q_OBJECT
public:
    BuiltinChannels(BuiltinSettings settings, QObject* parent = nullptr);
    ~BuiltinChannels() override;

    // Each channel goes on air once its loop is encoded (at once when cached).
    void start();

    // An HLS channel's loop, or nullptr before it is on air.
    const HlsLoop* hls(const Channel& channel) const;
    // The listeners of an MPEG-TS channel or a radio station, or nullptr before it is on air.
    ClockedStream* stream(const Channel& channel) const;

    // Ends an encoding under way and waits for it.
    void stop();

signals:
    // A loop could not be encoded or read.
    void failed(const QString& message);

private:
    void putOnAir(const Channel& channel, const QString& loopFile);

    BuiltinSettings settings_;
    LoopCache* cache_ = nullptr;
    std::map<const Channel*, std::unique_ptr<HlsLoop>> hls_;
    std::map<const Channel*, ClockedStream*> streams_;
    size_t channelsOnAir_ = 0;
};

}  // namespace lumeq::service
