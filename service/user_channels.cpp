/*
 * Keeps each source's playlist in first-seen order and rebuilds a flat list of entries and an id
 * index after every change. index() is the only writer of channels_ and byId_, so after each
 * setSource or removeSource both match sources_.
 */
#include "user_channels.h"

#include <algorithm>

#include "channel_link.h"
#include "source_notice.h"

namespace lumeq::service {

void UserChannels::setSource(const QString& source, Playlist playlist) {
    // Sources match by exact text; a known one is replaced in place and keeps its position.
    const auto known = std::find_if(sources_.begin(), sources_.end(), [&](const auto& s) { return s.first == source; });
    if (known == sources_.end()) sources_.emplace_back(source, std::move(playlist));
    else known->second = std::move(playlist);
    index();
}

void UserChannels::removeSource(const QString& source) {
    std::erase_if(sources_, [&](const auto& s) { return s.first == source; });
    index();
}

QStringList UserChannels::sources() const {
    QStringList all;
    for (const auto& [source, playlist] : sources_) all += source;
    return all;
}

const PlaylistEntry* UserChannels::find(const QString& id) const {
    const auto at = byId_.constFind(id);
    // byId_ holds positions because channels_ is rebuilt on every change; the pointer returned is
    // good only until the next setSource or removeSource.
    return at == byId_.cend() ? nullptr : &channels_[size_t(*at)].entry;
}

QStringList UserChannels::notices() const {
    QStringList all;
    for (const auto& [source, playlist] : sources_)
        if (const QString notice = sourceNotice(playlist.source, playlist.problems); !notice.isEmpty()) all += notice;
    return all;
}

QStringList UserChannels::guideAddresses() const {
    QStringList all;
    for (const auto& [source, playlist] : sources_)
        for (const QString& guide : playlist.guideAddresses)
            if (!all.contains(guide)) all += guide;
    return all;
}

void UserChannels::index() {
    channels_.clear();
    byId_.clear();
    for (const auto& [source, playlist] : sources_)
        for (const PlaylistEntry& entry : playlist.entries) {
            channels_.push_back({channelId(entry), entry});
            // Only the first entry with an id is indexed: for two identical entries, from A and
            // then B, find() returns A's.
            if (!byId_.contains(channels_.back().id)) byId_.insert(channels_.back().id, qsizetype(channels_.size() - 1));
        }
}

}  // namespace lumeq::service
