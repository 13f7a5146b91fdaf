#pragma once
// What the web ports answer: the pages, the HLS playlists and segments, the MPEG-TS streams and
// the radio stations.
#include <QString>

#include <functional>
#include <memory>

#include "builtin/channel_catalog.h"
#include "builtin/stream_addresses.h"
#include "net/http_server.h"
#include "playlists/user_channels.h"
#include "site/channel_list_json.h"

namespace lumeq::service {

class BuiltinChannels;
class Favourites;
class GuideBook;
class Picks;
class StreamRelay;
class UserListJson;

// What the list page draws on besides the user's channels themselves.
struct UserListParts {
    const GuideBook& guide;
    Favourites& favourites;
    // The fetched logo's file, or empty; called on the thread that makes the list too.
    std::function<QString(const QString& logoAddress)> logoFile;
    std::function<bool()> builtinOffered;   // the built-in channels are on
    std::function<bool()> hasPlaylists;  // the user names playlists, read or still being read
};

class Site {
public:
    struct Ports {
        quint16 service;
        quint16 maker;
        quint16 icecast;
    };

    // builtin: the built-in channels, or nullptr while they are off; userChannels and the
    // parts: the user's playlists, guides and favourites, outliving the site; relay: what /ch/
    // sends a channel that wants request headers to.
    Site(Ports ports, std::function<const BuiltinChannels*()> builtin, const UserChannels& userChannels,
         UserListParts userList, StreamRelay& relay);
    ~Site();

    // The service port: the four pages, the HLS playlists and segments, the MPEG-TS streams;
    // the user's list as JSON, the favourites, the logos, the user's channels and the relay.
    HttpResponse answerService(const HttpRequest& request) const;
    // The maker port: its home page.
    HttpResponse answerMaker(const HttpRequest& request) const;
    // The radio port: the stations.
    HttpResponse answerRadio(const HttpRequest& request) const;

    // The user's list changed (a playlist, a guide, a logo, the built-in channels): its JSON is
    // made anew on a thread of its own, at once for the player's own address, so that the page
    // finds it ready. The first call says the playlists have been read: the list is not answered
    // before it.
    void userListChanged();
    // Ends the making of the list, waiting for it only briefly.
    void stop();

private:
    HttpResponse hlsPlaylist(const Channel& channel, const HttpRequest& request) const;
    HttpResponse hlsSegment(const QString& slug, qint64 number) const;
    // An MPEG-TS channel or a radio station: its listeners are the builtin channels' to feed.
    HttpResponse clockedStream(const Channel& channel, const HttpRequest& request, const QByteArray& type) const;
    HttpResponse userChannel(const HttpRequest& request) const;
    ChannelListParts userListParts() const;
    bool builtinListed() const;
    // The address the player itself asks by.
    Endpoints playerEndpoints() const;
    HttpResponse setFavourite(const HttpRequest& request) const;
    HttpResponse logo(const QString& id) const;

    Ports ports_;
    std::function<const BuiltinChannels*()> builtin_;
    const UserChannels& userChannels_;
    UserListParts userList_;
    StreamRelay& relay_;
    std::unique_ptr<UserListJson> listJson_;
    std::unique_ptr<Picks> picks_;
};

}  // namespace lumeq::service
