#pragma once
// A radio station: ffmpeg sends the looping MP3 to the station's icecast2 mount, and each time it
// (re)connects the station's name is set as the song title through icecast's admin call, since
// ffmpeg sends no titles for MP3. Players show that title; the station is on air once the first
// title is set.
#include <QNetworkAccessManager>
#include <QTimer>

#include "icecast_server.h"
#include "live_channel.h"

namespace lumeq::service {

class RadioStation : public LiveChannel {
    Q_OBJECT
public:
    RadioStation(const Channel& channel, QString ffmpeg, const IcecastServer& icecast, QObject* parent = nullptr);

private:
    QStringList liveArguments(const QString& loop) const override;
    void watch(ChildProcess& source) override;
    // The source is first started once icecast2 takes connections: before, it would be refused.
    void launch(ChildProcess& source) override;
    void sendTitle();

    const IcecastServer& icecast_;
    QNetworkAccessManager network_;
    QTimer retry_;
    int triesLeft_ = 0;
};

}  // namespace lumeq::service
