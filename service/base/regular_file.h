#pragma once
// Files the user names (playlists, guides, the copies made of them) are read only when they are
// regular files. A FIFO under a playlist's name, or a link to one, would hold an open until
// something writes into it; a device such as /dev/zero never ends; a folder has nothing to read.
// So nothing else is opened, and the open itself never waits.
#include <QFile>
#include <QString>

namespace lumeq::service {

enum class FileOpening {
    Opened,
    NotRegular,  // a FIFO, a device, a socket or a folder, itself or at the end of a link
    Failed,      // missing, not readable
};

// Opens path for reading into file (closed) when it is a regular file or a link to one. The
// name is looked at first, so that no other kind of file is opened at all; the open does not
// wait (O_NONBLOCK) and what it opened is looked at again (fstat) before anything is read, so a
// file swapped in between is refused too.
FileOpening openRegularFile(const QString& path, QFile& file);

// What a notice says of a file that was not opened: "dosya okunamadı", or "düz bir dosya değil,
// atlandı". Empty for an opened one.
QString fileOpeningProblem(FileOpening opening);

}  // namespace lumeq::service
