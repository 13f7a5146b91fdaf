#pragma once
// What the list page shows, as one JSON document: the notices, the favourites, and the groups
// in the playlists' order with each channel's name, link, logo, number and programmes, then the built-in
// channels' groups when they are offered. Every text goes as JSON data; the page puts it in as
// text only.
#include <QByteArray>
#include <QString>

#include <functional>

#include "builtin/stream_addresses.h"
#include "guide/guide_book.h"
#include "playlists/favourites.h"
#include "playlists/user_channels.h"

namespace lumeq::service {

// Held by value, as copies that cost nothing (they share what they hold), so that the list can be
// made on another thread while the service goes on; every part may be called on any thread.
struct ChannelListParts {
    UserChannels channels;
    GuideBook guide;
    Favourites favourites;
    std::function<bool(const QString& logoAddress)> hasLogo;  // fetched and on disk
    std::function<bool()> builtinOffered;
};

// now: seconds since the epoch; the programmes sent run from it to some hours after.
// firstChannels: only so many channels of the playlists (and the favourites wherever they
// stand), for the page's first screenful; all of them when negative.
QByteArray channelListJson(const ChannelListParts& parts, const Endpoints& endpoints, qint64 now,
                           qsizetype firstChannels = -1);

// The two letters of a channel's stand-in logo: the first letters of its first two words.
QString initialsOf(const QString& name);

}  // namespace lumeq::service
