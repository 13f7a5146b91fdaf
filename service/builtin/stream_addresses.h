#pragma once
// Where each channel's stream is: its address as the list page gives it, and the way back
// from a request's path to the channel.
#include <QString>

#include "builtin/channel_catalog.h"
#include "net/endpoints.h"

namespace lumeq::service {

// The stream's full address. Its last path segment is the channel's name, percent-encoded,
// with an extension, so a player that finds no title in the stream can still show the name.
QString streamAddress(const Channel& channel, const Endpoints& endpoints);

// The path of the stream as it reads after percent-decoding: "/live/Lumeq Haber.m3u8",
// "/tv/Lumeq Belgesel.ts", and the station "/Radyo Lumeq.mp3" on the radio port.
QString streamPath(const Channel& channel);

// The channel's id in the list and in the picks: "builtin-<slug>".
QString builtinChannelId(const Channel& channel);

// The channel whose stream lives at this decoded path on the service's own port, or nullptr.
const Channel* channelAtPath(const QString& decodedPath);

// The radio station at this decoded path on the radio port, or nullptr.
const Channel* stationAtPath(const QString& decodedPath);

}  // namespace lumeq::service
