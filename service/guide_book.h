#pragma once
// The program guides read so far, and what each of the user's channels shows from them.
#include <QStringList>

#include <memory>
#include <vector>

#include "guide_match.h"
#include "playlist_entry.h"
#include "xmltv_guide.h"

namespace lumeq::service {

class GuideBook {
public:
    GuideBook();
    ~GuideBook();

    // The guides in their order of preference: where two know a channel, the first one speaks.
    void setGuides(std::vector<ProgramGuide> guides);

    // The programmes of the entry's channel that end after `from` and begin before `to`, by
    // start time, from the first guide that knows the channel (tvg-id, then name).
    std::vector<Programme> programmesFor(const PlaylistEntry& entry, qint64 from, qint64 to) const;

    // One "Liste okunamadı: …" per guide that was not read whole.
    QStringList notices() const;

private:
    std::vector<std::unique_ptr<ProgramGuide>> guides_;
    std::vector<GuideMatch> matches_;
};

}  // namespace lumeq::service
