#pragma once
// ffmpeg command lines that play a cached loop forever, in real time, without re-encoding.
#include <QString>
#include <QStringList>

#include "channel_catalog.h"

namespace lumeq::service {

// MPEG-TS options that put each audio frame in a packet of its own, right beside the video of its
// time. By default the muxer gathers about a quarter second of audio per packet, so a player that
// joins a stream waits that long for the sound it needs before it starts.
QStringList tightAudioInterleave();

// A live HLS playlist of two-second segments, the oldest removed as new ones come.
QStringList hlsLiveArguments(const Channel& channel, const QString& loop, const QString& playlistFile,
                             const QString& segmentPattern);

// A continuous MPEG-TS on standard output.
QStringList tsLiveArguments(const Channel& channel, const QString& loop);

// An MP3 source for the station's icecast2 mount.
QStringList radioSourceArguments(const Channel& channel, const QString& loop, quint16 icecastPort,
                                 const QString& sourcePassword);

}  // namespace lumeq::service
