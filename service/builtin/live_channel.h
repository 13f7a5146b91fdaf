#pragma once
// One channel on air: a live ffmpeg that plays the channel's cached loop forever, restarted when
// it ends. The kinds (HLS, MPEG-TS, radio) differ only in the command line, in how they see that
// the channel is on air and, for radio, in waiting for icecast2 before the first start.
#include <QObject>
#include <QString>
#include <QStringList>

#include "base/child_process.h"
#include "builtin/channel_catalog.h"

namespace lumeq::service {

class LiveChannel : public QObject {
    Q_OBJECT
public:
    const Channel& channel() const { return channel_; }

    // Starts the live ffmpeg on the loop file.
    void start(const QString& loop);
    // The live ffmpeg, or nullptr before start().
    ChildProcess* process() { return live_; }

signals:
    // The channel can be watched or listened to now; once per run.
    void onAir();

protected:
    LiveChannel(const Channel& channel, QString ffmpeg, QObject* parent);

    // The live ffmpeg's arguments for the loop file.
    virtual QStringList liveArguments(const QString& loop) const = 0;
    // Sets up the kind's own watch on the live ffmpeg before it first starts.
    virtual void watch(ChildProcess& live) = 0;
    // Starts the live ffmpeg for the first time; a kind whose stream goes somewhere that may
    // not take it yet waits first.
    virtual void launch(ChildProcess& live);
    // For the kinds: the channel is on air (a repeat is ignored).
    void markOnAir();

private:
    const Channel& channel_;
    QString ffmpeg_;
    ChildProcess* live_ = nullptr;
    bool onAir_ = false;
};

}  // namespace lumeq::service
