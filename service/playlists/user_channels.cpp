/*
 * Holds the channels of all sources behind one shared Data: copies share it, and own() copies it
 * before any change while another copy still holds it, so a copy kept elsewhere never sees the
 * change. Data keeps the sources in order, a flat channel list built from them, and byId mapping
 * each id to its first channel's position.
 */
#include "playlists/user_channels.h"

#include <algorithm>

#include "playlists/channel_link.h"

namespace lumeq::service {

UserChannels::UserChannels() : data_(std::make_shared<Data>()) {}

UserChannels::Data& UserChannels::own() {
    if (data_.use_count() > 1) data_ = std::make_shared<Data>(*data_);
    return *data_;
}

void UserChannels::setSource(const QString& source, Playlist playlist) {
    Data& data = own();
    const auto known = std::find_if(data.sources.begin(), data.sources.end(), [&](const auto& s) { return s.first == source; });
    if (known == data.sources.end()) {
        data.sources.emplace_back(source, std::move(playlist));
        data.index(data.sources.back().second);
        return;
    }
    known->second = std::move(playlist);
    // Replacing a source in place shifts the positions of every later channel, so the list and
    // byId are rebuilt from all sources; a new source only appends, and its positions follow the
    // existing ones.
    data.channels.clear();
    data.byId.clear();
    for (const auto& [name, read] : data.sources) data.index(read);
}

void UserChannels::Data::index(const Playlist& playlist) {
    for (const PlaylistEntry& entry : playlist.entries) {
        channels.push_back({channelId(entry), entry});
        // Only the first entry with an id is entered: with entries of id "a" at positions 3 and 7,
        // byId holds 3.
        if (!byId.contains(channels.back().id)) byId.insert(channels.back().id, qsizetype(channels.size() - 1));
    }
}

QStringList UserChannels::sources() const {
    QStringList all;
    for (const auto& [source, playlist] : data_->sources) all += source;
    return all;
}

const PlaylistEntry* UserChannels::find(const QString& id) const {
    const auto at = data_->byId.constFind(id);
    return at == data_->byId.cend() ? nullptr : &data_->channels[size_t(*at)].entry;
}

QStringList UserChannels::notices() const {
    QStringList all;
    for (const auto& [source, playlist] : data_->sources)
        if (const QString notice = playlistNotice(playlist); !notice.isEmpty()) all += notice;
    return all;
}

QStringList UserChannels::guideAddresses() const {
    QStringList all;
    for (const auto& [source, playlist] : data_->sources)
        for (const QString& guide : playlist.guideAddresses)
            if (!all.contains(guide)) all += guide;
    return all;
}

}  // namespace lumeq::service
