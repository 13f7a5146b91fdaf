/*
 * Maps playlist entries to a guide's channel ids. The constructor builds two lookup tables keyed
 * by folded text, one for ids and one for display names, where the first channel to bring a key
 * keeps it. channelFor tries the entry's tvg-id exactly, then folded, then its tvg-name and name.
 * nowAndNext looks up one channel's programmes around a moment.
 */
#include "guide/guide_match.h"

#include "base/name_fold.h"

#include <algorithm>

namespace lumeq::service {

namespace {

// The first channel to bring a key keeps it.
void keepFirst(QHash<QString, QString>& ids, const QString& key, const QString& id) {
    // Insertion happens only for a new key, so later duplicates are ignored.
    if (!ids.contains(key)) ids.insert(key, id);
}

}  // namespace

// Listed channels are entered before the programme keys, so a listed channel's id keeps a folded
// key that a programme key would also fold to.
GuideMatch::GuideMatch(const ProgramGuide& guide) : guide_(guide) {
    for (const GuideChannel& channel : guide.channels) {
        keepFirst(idsByFoldedId_, foldedName(channel.id), channel.id);
        for (const QString& name : channel.names) keepFirst(idsByFoldedName_, foldedName(name), channel.id);
    }
    // Programmes may name channels the guide never lists.
    for (auto programmes = guide.programmes.begin(); programmes != guide.programmes.end(); ++programmes)
        keepFirst(idsByFoldedId_, foldedName(programmes.key()), programmes.key());
}

QString GuideMatch::channelFor(const PlaylistEntry& entry) const {
    if (!entry.tvgId.isEmpty()) {
        // An exact id with programmes needs no folding.
        if (guide_.programmes.contains(entry.tvgId)) return entry.tvgId;
        if (const auto id = idsByFoldedId_.constFind(foldedName(entry.tvgId)); id != idsByFoldedId_.constEnd())
            return *id;
    }
    // tvg-name is tried before the entry's display name.
    for (const QString& name : {entry.tvgName, entry.name}) {
        if (name.isEmpty()) continue;
        if (const auto id = idsByFoldedName_.constFind(foldedName(name)); id != idsByFoldedName_.constEnd())
            return *id;
    }
    return {};
}

// Needs the channel's programmes sorted by start. The pointers returned point into the guide and
// stay valid only as long as it does.
NowNext nowAndNext(const ProgramGuide& guide, const QString& channelId, qint64 moment) {
    const auto channel = guide.programmes.constFind(channelId);
    if (channel == guide.programmes.constEnd()) return {};
    const std::vector<Programme>& programmes = *channel;
    // The first programme that begins after the moment; the one before it may be on.
    const auto after = std::upper_bound(programmes.begin(), programmes.end(), moment,
                                        [](qint64 m, const Programme& p) { return m < p.start; });
    NowNext result;
    // With programmes 10–20 and 20–30 and the moment 20, nothing starts after 20, so now is 20–30
    // and next is null.
    if (after != programmes.begin() && std::prev(after)->stop > moment) result.now = &*std::prev(after);
    if (after != programmes.end()) result.next = &*after;
    return result;
}

}  // namespace lumeq::service
