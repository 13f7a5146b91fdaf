#pragma once

#include "channel_catalog.h"
#include "child_process.h"
#include "ts_broadcast.h"

#include <QObject>

// A TV channel as one continuous MPEG-TS over HTTP: ffmpeg writes the looping stream to its
// standard output and every listener gets the same bytes from then on.
class TsChannel : public QObject {
    Q_OBJECT
public:
    TsChannel(const Channel& channel, QString ffmpeg, QObject* parent = nullptr);

    const Channel& channel() const { return channel_; }
    TsBroadcast& broadcast() { return broadcast_; }

    void start(const QString& loop);
    ChildProcess* process() { return live_; }

signals:
    // The first bytes arrived.
    void onAir();

private:
    const Channel& channel_;
    QString ffmpeg_;
    TsBroadcast broadcast_;
    ChildProcess* live_ = nullptr;
    bool onAir_ = false;
};
