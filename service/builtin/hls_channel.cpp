/*
 * Runs a channel as ffmpeg writing an HLS playlist and numbered segments into a folder. It reports
 * the channel on air once the playlist file appears.
 */
#include "builtin/hls_channel.h"

#include <QFile>

#include "builtin/live_arguments.h"

namespace lumeq::service {

QString hlsPlaylistFile(const QString& folder, const Channel& channel) {
    return folder + QLatin1Char('/') + channel.slug + QStringLiteral(".m3u8");
}

HlsChannel::HlsChannel(const Channel& channel, QString ffmpeg, QString folder, QObject* parent)
    : LiveChannel(channel, std::move(ffmpeg), parent), folder_(std::move(folder)) {
    // Once watch starts it, this polls every 200 ms. The first time the playlist exists, polling
    // stops and markOnAir is called once for that watch.
    playlistWatch_.setInterval(200);
    connect(&playlistWatch_, &QTimer::timeout, this, [this] {
        if (!QFile::exists(playlistFile())) return;
        playlistWatch_.stop();
        markOnAir();
    });
}

QString HlsChannel::playlistFile() const {
    return hlsPlaylistFile(folder_, channel());
}

QStringList HlsChannel::liveArguments(const QString& loop) const {
    // ffmpeg fills the %d with each segment's number, giving the <slug>-<n>.ts names beside the
    // playlist.
    return hlsLiveArguments(channel(), loop, playlistFile(),
                            folder_ + QLatin1Char('/') + channel().slug + QStringLiteral("-%d.ts"));
}

void HlsChannel::watch(ChildProcess&) {
    playlistWatch_.start();
}

}  // namespace lumeq::service
