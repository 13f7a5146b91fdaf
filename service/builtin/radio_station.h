#pragma once
// A radio station: ffmpeg plays the looping MP3 to the service, which sends it on to the
// station's icecast2 mount (IcecastSource), and each time that source (re)connects the station's
// name is set as the song title through icecast's admin call, since the MP3 carries no titles.
// Players show that title; the station is on air once the first title is set.
#include <QNetworkAccessManager>
#include <QTimer>

#include "builtin/icecast_server.h"
#include "builtin/icecast_source.h"
#include "builtin/live_channel.h"

namespace lumeq::service {

class RadioStation : public LiveChannel {
    Q_OBJECT
public:
    RadioStation(const Channel& channel, QString ffmpeg, const IcecastServer& icecast, QObject* parent = nullptr);

private:
    QStringList liveArguments(const QString& loop) const override;
    void watch(ChildProcess& live) override;
    // ffmpeg is first started once icecast2 takes connections: before, its source would be refused.
    void launch(ChildProcess& live) override;
    void sendTitle();

    const IcecastServer& icecast_;
    IcecastSource source_;
    QNetworkAccessManager network_;
    QTimer retry_;
    int triesLeft_ = 0;
};

}  // namespace lumeq::service
