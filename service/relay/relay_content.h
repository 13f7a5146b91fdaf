#pragma once
// What the relay lets a browser see when one opens its addresses: the types a stream has and
// nothing else, never sniffed into another, never run as a page of the service's own origin
// (where the list and the favourites live).
#include <QByteArray>

#include "net/http_server.h"

namespace lumeq::service {

// The type the relay sends for what the stream's server called upstreamType: an HLS or DASH
// playlist, MPEG-TS, MP4, AAC, MP3, Ogg, Opus or WebVTT keeps its media type (lower case,
// without parameters); anything else is application/octet-stream.
QByteArray relayedContentType(const QByteArray& upstreamType);

// Adds what every relay answer carries: no sniffing, and a sandbox for anything that is
// opened as a page all the same.
void guardRelayAnswer(HttpResponse& response);

}  // namespace lumeq::service
