/*
 * Holds the parsed program guides behind a shared pointer to const data, so copies share them and
 * never see them change. Construction moves each guide to the heap and builds a GuideMatch against
 * it. programmesFor asks the matches in order for the entry's channel and cuts that channel's
 * programmes to a time window, shifted by the entry's tvg-shift.
 */
#include "guide/guide_book.h"

#include <algorithm>
#include <cmath>


namespace lumeq::service {

// An empty book: no guides, no matches.
GuideBook::GuideBook() : guides_(std::make_shared<const Guides>()) {}

GuideBook::GuideBook(std::vector<ProgramGuide> guides) {
    auto made = std::make_shared<Guides>();
    for (ProgramGuide& guide : guides) {
        // Each guide gets its own heap slot because its GuideMatch keeps a reference to it, which
        // a growing vector of guides would invalidate.
        made->guides.push_back(std::make_unique<ProgramGuide>(std::move(guide)));
        made->matches.emplace_back(*made->guides.back());
    }
    guides_ = std::move(made);
}

std::vector<Programme> GuideBook::programmesFor(const PlaylistEntry& entry, qint64 from, qint64 to) const {
    const auto& [guides, matches] = *guides_;
    for (size_t i = 0; i < guides.size(); ++i) {
        const QString channel = matches[i].channelFor(entry);
        if (channel.isEmpty()) continue;
        const auto found = guides[i]->programmes.constFind(channel);
        // The first guide that matches the channel decides even when it lists no programmes for
        // it; later guides are not asked.
        if (found == guides[i]->programmes.cend()) return {};
        // tvg-shift: the guide's times for this channel are that far from the channel's own.
        const qint64 shift = std::llround(entry.guideShiftHours * 3600);
        const std::vector<Programme>& all = *found;
        // Relies on the programmes being in time order: with from = 1000 and stops at 900, 1000
        // and 1100, the first kept is the one ending at 1100.
        auto first = std::partition_point(all.begin(), all.end(), [&](const Programme& p) { return p.stop + shift <= from; });
        std::vector<Programme> shown;
        for (; first != all.end() && first->start + shift < to; ++first)
            shown.push_back({first->start + shift, first->stop + shift, first->title});
        return shown;
    }
    return {};
}

QStringList GuideBook::notices() const {
    QStringList all;
    for (const auto& guide : guides_->guides)
        if (const QString notice = guideNotice(*guide); !notice.isEmpty()) all += notice;
    return all;
}

bool GuideBook::isEmpty() const {
    return guides_->guides.empty();
}

}  // namespace lumeq::service
