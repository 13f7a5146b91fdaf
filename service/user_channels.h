#pragma once
// The user's channels as the service offers them, found by their channel id.
#include <QString>

#include <vector>

#include "playlist_entry.h"

namespace lumeq::service {

class UserChannels {
public:
    explicit UserChannels(std::vector<PlaylistEntry> entries = {});

    // The entry with that channelId, or nullptr.
    const PlaylistEntry* find(const QString& id) const;

private:
    std::vector<PlaylistEntry> entries_;
};

}  // namespace lumeq::service
