#pragma once
// ffmpeg command lines that play a cached loop forever, in real time, without re-encoding.
#include <QString>
#include <QStringList>

#include "builtin/channel_catalog.h"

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

// The station's MP3 on the standard output, for its icecast2 source connection.
QStringList radioSourceArguments(const QString& loop);

}  // namespace lumeq::service
