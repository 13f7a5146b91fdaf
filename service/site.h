#pragma once
// What the two web ports answer: the pages, the HLS playlists and segments, the MPEG-TS streams.
#include <QString>

#include <functional>

#include "channel_catalog.h"
#include "http_server.h"
#include "stream_addresses.h"

namespace lumeq::service {

class StreamRelay;
class TsBroadcast;
class UserChannels;

class Site {
public:
    struct Ports {
        quint16 service;
        quint16 maker;
        quint16 icecast;
    };

    // hlsFolder: where the live playlists and segments are; tsStream: the broadcast of an
    // MPEG-TS channel; channels: the user's, which /ch/ and the relay serve.
    Site(Ports ports, QString hlsFolder, std::function<TsBroadcast*(const Channel&)> tsStream,
         const UserChannels& channels, StreamRelay& relay);

    // The service port: the four pages, the HLS playlists and segments, the MPEG-TS streams, the
    // user's channels and the relay.
    HttpResponse answerService(const HttpRequest& request) const;
    // The maker port: its home page.
    HttpResponse answerMaker(const HttpRequest& request) const;

private:
    HttpResponse hlsPlaylist(const Channel& channel, const HttpRequest& request) const;
    HttpResponse hlsSegment(const QString& fileName) const;
    HttpResponse tsStream(const Channel& channel, const HttpRequest& request) const;
    HttpResponse userChannel(const QString& path) const;

    Ports ports_;
    QString hlsFolder_;
    std::function<TsBroadcast*(const Channel&)> tsStream_;
    const UserChannels& channels_;
    StreamRelay& relay_;
};

}  // namespace lumeq::service
