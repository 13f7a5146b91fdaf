/*
 * Runs ffmpeg for one channel to write a live HLS playlist and its segments into a folder, and
 * polls for the playlist file so it can report the moment it appears.
 */
#include "hls_channel.h"

#include "live_arguments.h"

#include <QFile>

// channel_ is a reference, so the Channel passed here must outlive this object.
HlsChannel::HlsChannel(const Channel& channel, QString ffmpeg, QString folder, QObject* parent)
    : QObject(parent), channel_(channel), ffmpeg_(std::move(ffmpeg)), folder_(std::move(folder)) {
    watch_.setInterval(200);
    // Polls every 200 ms. The timer is stopped at the first sight of the file, so onAir is emitted
    // once for each start().
    connect(&watch_, &QTimer::timeout, this, [this] {
        if (!QFile::exists(playlistFile())) return;
        watch_.stop();
        emit onAir();
    });
}

QString hlsPlaylistFile(const QString& folder, const Channel& channel) {
    return folder + QLatin1Char('/') + channel.slug + QStringLiteral(".m3u8");
}

QString HlsChannel::playlistFile() const {
    return hlsPlaylistFile(folder_, channel_);
}

void HlsChannel::start(const QString& loop) {
    // The process is parented to this object. The "%d" in the segment name is left for ffmpeg to
    // fill with each segment's number.
    live_ = new ChildProcess(channel_.name, ffmpeg_,
                             hlsLiveArguments(channel_, loop, playlistFile(),
                                              folder_ + QLatin1Char('/') + channel_.slug + QStringLiteral("-%d.ts")),
                             this);
    live_->start();
    watch_.start();
}
