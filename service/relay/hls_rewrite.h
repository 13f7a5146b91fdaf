#pragma once
// An HLS playlist with every address in it sent elsewhere: the variant playlists and segments
// of a relayed stream must come through the relay too.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace lumeq::service {

// Resolves each URI of the playlist (the lines that are not tags, and the URI="..." attribute
// of tags such as #EXT-X-KEY, #EXT-X-MAP and #EXT-X-MEDIA) against base and replaces it with
// relayed(absolute address). URIs that are not http or https (data:, skd:) stay as they are.
QByteArray rewriteHlsPlaylist(const QByteArray& playlist, const QUrl& base,
                              const std::function<QString(const QUrl&)>& relayed);

// Whether a response is an HLS playlist, from its type or else its first bytes.
bool isHlsPlaylist(const QByteArray& contentType, const QByteArray& start);

}  // namespace lumeq::service
