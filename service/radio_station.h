#pragma once

#include "channel_catalog.h"
#include "child_process.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>

struct IcecastAccess {
    quint16 port;
    QString sourcePassword;
    QString adminPassword;
};

// A radio station: ffmpeg sends the looping MP3 to the station's icecast2 mount, and each
// time it (re)connects the station's name is set as the song title through icecast's admin
// call, since ffmpeg sends no titles for MP3. Players show that title.
class RadioStation : public QObject {
    Q_OBJECT
public:
    RadioStation(const Channel& channel, QString ffmpeg, IcecastAccess icecast, QObject* parent = nullptr);

    const Channel& channel() const { return channel_; }
    void start(const QString& loop);
    ChildProcess* process() { return source_; }

signals:
    // The first title was set: the station plays with its name.
    void onAir();

private:
    void sendTitle();

    const Channel& channel_;
    QString ffmpeg_;
    IcecastAccess icecast_;
    ChildProcess* source_ = nullptr;
    QNetworkAccessManager network_;
    QTimer retry_;
    int triesLeft_ = 0;
    bool onAir_ = false;
};
