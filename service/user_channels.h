#pragma once
// The user's channels as the list page and the channel routes see them: the entries of every
// playlist source, sources in the order they were first given and each playlist in its own
// order, each entry with its lasting id (see channelId).
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "playlist.h"

namespace lumeq::service {

struct UserChannel {
    QString id;
    PlaylistEntry entry;
};

class UserChannels {
public:
    // What one source gave, in place of what it gave before: a source seen before keeps its
    // position, a new one goes last. source: the path or address it was read from.
    void setSource(const QString& source, Playlist playlist);
    void removeSource(const QString& source);
    QStringList sources() const;

    // The entry with this id, or nullptr. Exact duplicates share an id: the first one answers.
    const PlaylistEntry* find(const QString& id) const;

    // Every entry of every source, in order.
    const std::vector<UserChannel>& channels() const { return channels_; }
    // One "Liste okunamadı: …" per source that was not read whole.
    QStringList notices() const;
    // The guides the playlists' headers name, each once.
    QStringList guideAddresses() const;

private:
    void index();

    std::vector<std::pair<QString, Playlist>> sources_;
    std::vector<UserChannel> channels_;
    QHash<QString, qsizetype> byId_;
};

}  // namespace lumeq::service
