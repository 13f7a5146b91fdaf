#pragma once
// The channels the service plays: each one's name as viewers read it, its kind and the looks
// of its logo.
#include <QString>

#include <vector>

namespace lumeq::service {

enum class ChannelKind {
    HlsTv,  // live HLS playlist
    TsTv,   // continuous MPEG-TS over HTTP
    Radio,  // MP3 station on the radio port
};

struct Channel {
    QString name;   // as the viewer reads it: in the list, in the picture and in the player's title line
    QString slug;   // plain ASCII stem for files on disk
    ChannelKind kind;
    QString badge;  // the letters of the small logo
    QString colour; // the logo's colour, #rrggbb
    QString about;  // one line under the name in the list
};

const std::vector<Channel>& channelCatalog();

bool isTv(const Channel& channel);

// The channels of one kind, in the catalog's order.
std::vector<const Channel*> channelsOfKind(ChannelKind kind);

// The channel of this name and kind, or nullptr.
const Channel* findChannel(const QString& name, ChannelKind kind);

}  // namespace lumeq::service
