#pragma once
// A file of the user's that the service cannot use, moved out of the way under a name of its own
// instead of being written over, so that nothing in it is lost.
#include <QString>

namespace lumeq::service {

// Renames whatever is at path (a file, a folder, a link) to the first free name of
// "<path>.bad", "<path>.bad.1", "<path>.bad.2", …: the name it now has, or an empty text with
// the reason in *error when it could not be moved. Nothing already there is ever replaced.
QString keepAside(const QString& path, QString* error);

}  // namespace lumeq::service
