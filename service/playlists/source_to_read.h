#pragma once
// One playlist or guide source as a reading thread gets it: everything it needs is copied in,
// so that it touches no object of the thread that asked.
#include <QFileInfo>
#include <QString>

#include "net/web_address.h"
#include "playlists/source_notice.h"

namespace lumeq::service {

struct SourceToRead {
    QString source;        // the path or address as given
    QString file;          // where it lies: the path, or the cached copy of an address
    QString fetchProblem;  // why the last fetch of an address failed, or empty
};

// What a source gives (a Playlist or a ProgramGuide): its file as `read` reads it (the last good
// copy of an address whose fetch failed, saying so), or only the fetch's problem when no copy
// exists yet; named by the source's label either way.
template <typename Read>
auto readSourceCopy(const SourceToRead& source, Read read) {
    decltype(read(source.file)) made;
    if (!isWebAddress(source.source) || QFileInfo::exists(source.file)) {
        made = read(source.file);
        if (!source.fetchProblem.isEmpty())
            made.problems.prepend(source.fetchProblem + QStringLiteral("; son alınan kopya gösteriliyor"));
    } else if (!source.fetchProblem.isEmpty()) {
        made.problems += source.fetchProblem;
        made.fetched = false;
    }
    made.source = sourceLabel(source.source);
    return made;
}

}  // namespace lumeq::service
