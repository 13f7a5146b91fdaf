/*
 * Holds the guides in their order of preference, each paired with a GuideMatch at the same index.
 * It answers which programmes an entry's channel shows, from the first guide whose match names a
 * channel for that entry.
 */
#include "guide_book.h"

#include <algorithm>

#include "source_notice.h"

namespace lumeq::service {

GuideBook::GuideBook() = default;
GuideBook::~GuideBook() = default;

void GuideBook::setGuides(std::vector<ProgramGuide> guides) {
    matches_.clear();
    guides_.clear();
    for (ProgramGuide& guide : guides) {
        // Each guide sits behind a unique_ptr, so its address stays the same while guides_ grows
        // and the GuideMatch built on it keeps pointing at the right guide.
        guides_.push_back(std::make_unique<ProgramGuide>(std::move(guide)));
        matches_.emplace_back(*guides_.back());
    }
}

std::vector<Programme> GuideBook::programmesFor(const PlaylistEntry& entry, qint64 from, qint64 to) const {
    for (size_t i = 0; i < guides_.size(); ++i) {
        const QString channel = matches_[i].channelFor(entry);
        if (channel.isEmpty()) continue;
        const auto found = guides_[i]->programmes.constFind(channel);
        // The first guide that knows the channel decides, even when it has no programmes for it.
        // Later guides are not asked.
        if (found == guides_[i]->programmes.cend()) return {};
        const std::vector<Programme>& all = *found;
        // A binary search on the list, which is sorted by start, for the first programme ending
        // after `from`.
        auto first = std::partition_point(all.begin(), all.end(), [from](const Programme& p) { return p.stop <= from; });
        std::vector<Programme> shown;
        for (; first != all.end() && first->start < to; ++first) shown.push_back(*first);
        return shown;
    }
    return {};
}

QStringList GuideBook::notices() const {
    QStringList all;
    for (const auto& guide : guides_)
        if (const QString notice = sourceNotice(guide->source, guide->problems); !notice.isEmpty()) all += notice;
    return all;
}

}  // namespace lumeq::service
