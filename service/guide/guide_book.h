#pragma once
// The program guides read so far, and what each of the user's channels shows from them. A copy
// costs nothing: copies share the guides, which never change once read, so the thread that
// makes the list page can keep one while the next guides are read.
#include <QStringList>

#include <memory>
#include <vector>

#include "guide/guide_match.h"
#include "guide/xmltv_guide.h"
#include "playlists/playlist_entry.h"

namespace lumeq::service {

class GuideBook {
public:
    GuideBook();
    // The guides in their order of preference: where two know a channel, the first one speaks.
    // Matching them to channels takes a while with big guides: made where they are read.
    explicit GuideBook(std::vector<ProgramGuide> guides);

    // The programmes of the entry's channel that end after `from` and begin before `to`, by
    // start time, from the first guide that knows the channel (tvg-id, then name), moved by
    // the entry's tvg-shift.
    std::vector<Programme> programmesFor(const PlaylistEntry& entry, qint64 from, qint64 to) const;

    // One notice per guide that was not read whole (see guideNotice).
    QStringList notices() const;
    bool isEmpty() const;

private:
    struct Guides {
        std::vector<std::unique_ptr<ProgramGuide>> guides;
        std::vector<GuideMatch> matches;
    };
    std::shared_ptr<const Guides> guides_;
};

}  // namespace lumeq::service
