#pragma once
// A short HLS recording on loopback as two of the user's channels: "Haber Kanalı" open to
// anyone, "Spor Kanalı" only with its entry's User-Agent and Referer; and the service's routes
// (/ch/ and the relay) for them. Everything runs in a thread of its own, so that callers may
// block (the engine's waits run no event loop).
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include "playlists/playlist_entry.h"

namespace lumeq::service {

class LoopbackServers;

class LoopbackChannels {
public:
    // Records the stream with ffmpeg and starts the servers; ready() says whether all went well.
    LoopbackChannels();
    ~LoopbackChannels();

    bool ready() const { return servers_ != nullptr; }
    const PlaylistEntry& open() const;
    const PlaylistEntry& guarded() const;
    // The service's link of a channel: http://127.0.0.1:<port>/ch/<id>/<name>.m3u8
    QString link(const PlaylistEntry& entry) const;
    // http://127.0.0.1:<port>: the service's own pages and routes.
    QString root() const;

private:
    QTemporaryDir folder_;
    QThread thread_;
    QObject inThread_;
    LoopbackServers* servers_ = nullptr;
};

}  // namespace lumeq::service
