#pragma once
// How the service tells the user that a playlist or guide source could not be read, or only
// in part: one row on the list page and one log line, both naming the source.
#include <QString>
#include <QStringList>

namespace lumeq::service {

// A source as a notice names it: a file by its name; an address by its scheme, host and path,
// without its user part and query, which often hold the user's account and password.
QString sourceLabel(const QString& source);

// The path part of a source, for telling formats apart by the name's ending.
QString sourcePath(const QString& source);

enum class SourceKind { Playlist, Guide };

// How far a source got: what the notice's first words tell the viewer.
enum class SourceReach {
    NotFetched,    // an address that could not be fetched, with no earlier copy at hand
    NothingTaken,  // read, but nothing in it could be used
    SomeTaken,     // used, with some of it left out or an earlier copy shown
};

// "Liste okunamadı: <label>: <problem>; <problem>", "Rehber alınamadı: …", "Listede sorun: …",
// or an empty text when all was read.
QString sourceNotice(SourceKind kind, SourceReach reach, const QString& label, const QStringList& problems);

}  // namespace lumeq::service
