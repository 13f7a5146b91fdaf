#pragma once
// The user's channels as the list page and the channel routes see them: the entries of every
// playlist source, sources in the order they were first given and each playlist in its own
// order, each entry with its lasting id (see channelId). A copy costs nothing: copies share
// what they hold, so the thread that makes the list page can keep one while the playlists are
// read again.
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "playlists/playlist.h"

namespace lumeq::service {

struct UserChannel {
    QString id;
    PlaylistEntry entry;
};

class UserChannels {
public:
    UserChannels();

    // What one source gave, in place of what it gave before: a source seen before keeps its
    // position, a new one goes last. source: the path or address it was read from. Ids are
    // worked out for the source's own entries only when it is new, so that sources read one
    // after the other into an empty list cost no more than their entries.
    void setSource(const QString& source, Playlist playlist);
    QStringList sources() const;

    // The entry with this id, or nullptr. Exact duplicates share an id: the first one answers.
    const PlaylistEntry* find(const QString& id) const;

    // Every entry of every source, in order.
    const std::vector<UserChannel>& channels() const { return data_->channels; }
    // One "Liste okunamadı: …" per source that was not read whole.
    QStringList notices() const;
    // The guides the playlists' headers name, each once.
    QStringList guideAddresses() const;

private:
    struct Data {
        std::vector<std::pair<QString, Playlist>> sources;
        std::vector<UserChannel> channels;
        QHash<QString, qsizetype> byId;

        void index(const Playlist& playlist);
    };
    // The data to change: this copy's own, no longer shared with other copies.
    Data& own();

    std::shared_ptr<Data> data_;
};

}  // namespace lumeq::service
