#pragma once
// Which guide channel a playlist entry is, and what is on it now and next.
#include "guide/xmltv_guide.h"
#include "playlists/playlist_entry.h"

#include <QHash>
#include <QString>

namespace lumeq::service {

class GuideMatch {
public:
    // guide: outlives this match.
    explicit GuideMatch(const ProgramGuide& guide);

    // The guide's channel id for the entry: by its tvg-id (as written, else folded), then by
    // its tvg-name or its name among the guide's display-names (folded, see foldedName). The
    // guide's first channel wins where two share a name. Empty when none matches.
    QString channelFor(const PlaylistEntry& entry) const;

private:
    QHash<QString, QString> idsByFoldedId_;
    QHash<QString, QString> idsByFoldedName_;
    const ProgramGuide& guide_;
};

// What a channel shows at a moment: the programme running then, and the one after it. Null
// where the guide knows none.
struct NowNext {
    const Programme* now = nullptr;
    const Programme* next = nullptr;
};

NowNext nowAndNext(const ProgramGuide& guide, const QString& channelId, qint64 moment);

}  // namespace lumeq::service
