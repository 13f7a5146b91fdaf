#pragma once

#include "channel_catalog.h"
#include "child_process.h"

#include <QObject>
#include <QTimer>

// The playlist file of an HLS channel in the live folder; its segments are "<slug>-<n>.ts" beside it.
QString hlsPlaylistFile(const QString& folder, const Channel& channel);

// A TV channel as a live HLS playlist: ffmpeg cuts the looping stream into a folder that the
// site serves.
class HlsChannel : public QObject {
    Q_OBJECT
public:
    HlsChannel(const Channel& channel, QString ffmpeg, QString folder, QObject* parent = nullptr);

    const Channel& channel() const { return channel_; }
    QString playlistFile() const;

    void start(const QString& loop);
    ChildProcess* process() { return live_; }

signals:
    // The first playlist is there.
    void onAir();

private:
    const Channel& channel_;
    QString ffmpeg_;
    QString folder_;
    ChildProcess* live_ = nullptr;
    QTimer watch_;
};
