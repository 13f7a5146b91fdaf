#pragma once
// A TV channel as a live HLS playlist: ffmpeg cuts the looping stream into a folder that the
// site serves. On air once the first playlist is written.
#include <QString>
#include <QTimer>

#include "builtin/live_channel.h"

namespace lumeq::service {

// The playlist file of an HLS channel in the live folder; its segments are "<slug>-<n>.ts" beside it.
QString hlsPlaylistFile(const QString& folder, const Channel& channel);

class HlsChannel : public LiveChannel {
    Q_OBJECT
public:
    HlsChannel(const Channel& channel, QString ffmpeg, QString folder, QObject* parent = nullptr);

    QString playlistFile() const;

private:
    QStringList liveArguments(const QString& loop) const override;
    void watch(ChildProcess& live) override;

    QString folder_;
    QTimer playlistWatch_;
};

}  // namespace lumeq::service
