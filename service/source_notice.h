#pragma once
// How the service tells the user that a playlist or guide source could not be read, or only
// in part: one row on the list page and one log line, both naming the source.
#include <QString>
#include <QStringList>

namespace lumeq::service {

// True for an http or https address. A source is either that or a file path.
bool isWebAddress(const QString& text);

// A source as a notice names it: a file by its name; an address by its scheme, host and path,
// without its user part and query, which often hold the user's account and password.
QString sourceLabel(const QString& source);

// The path part of a source, for telling formats apart by the name's ending.
QString sourcePath(const QString& source);

// A size limit as a notice says it: "32 MB", or "4096 bayt" below a megabyte.
QString sizeText(qint64 bytes);

// A count as a notice says it: "50.000".
QString countText(qint64 n);

// "Liste okunamadı: <label>: <problem>; <problem>", or an empty text when all was read.
QString sourceNotice(const QString& label, const QStringList& problems);

}  // namespace lumeq::service
