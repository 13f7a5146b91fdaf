#pragma once
// What the two web ports answer: the pages, the HLS playlists and segments, the MPEG-TS streams.
#include <QString>

#include <functional>

#include "channel_catalog.h"
#include "http_server.h"
#include "stream_addresses.h"
#include "user_channels.h"

namespace lumeq::service {

class TsBroadcast;

class Site {
public:
    struct Ports {
        quint16 service;
        quint16 maker;
        quint16 icecast;
    };

    // hlsFolder: where the live playlists and segments are; tsStream: the broadcast of an
    // MPEG-TS channel; userChannels: the user's playlists, outliving the site.
    Site(Ports ports, QString hlsFolder, std::function<TsBroadcast*(const Channel&)> tsStream,
         const UserChannels& userChannels);

    // The service port: the four pages, the HLS playlists and segments, the MPEG-TS streams.
    HttpResponse answerService(const HttpRequest& request) const;
    // The maker port: its home page.
    HttpResponse answerMaker(const HttpRequest& request) const;

private:
    HttpResponse hlsPlaylist(const Channel& channel, const HttpRequest& request) const;
    HttpResponse hlsSegment(const QString& fileName) const;
    HttpResponse tsStream(const Channel& channel, const HttpRequest& request) const;

    Ports ports_;
    QString hlsFolder_;
    std::function<TsBroadcast*(const Channel&)> tsStream_;
    const UserChannels& userChannels_;
};

}  // namespace lumeq::service
