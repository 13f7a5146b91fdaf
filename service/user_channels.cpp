#include "user_channels.h"

#include <algorithm>

#include "channel_link.h"

namespace lumeq::service {

UserChannels::UserChannels(std::vector<PlaylistEntry> entries) : entries_(std::move(entries)) {}

const PlaylistEntry* UserChannels::find(const QString& id) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&id](const PlaylistEntry& entry) { return channelId(entry) == id; });
    return found == entries_.end() ? nullptr : &*found;
}

}  // namespace lumeq::service
