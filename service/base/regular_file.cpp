#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumeq::service {

FileOpening openRegularFile(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::stat(name.constData(), &named) != 0) return FileOpening::Failed;
    if (!S_ISREG(named.st_mode)) return FileOpening::NotRegular;
    // O_NOCTTY: a terminal swapped in must not become the service's own.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return FileOpening::Failed;
    struct stat opened {};
    const bool fstatWorked = ::fstat(fd, &opened) == 0;
    if (!fstatWorked || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return fstatWorked ? FileOpening::NotRegular : FileOpening::Failed;
    }
    // Reads of a regular file never wait; the flag goes all the same, so QFile reads as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileOpening::Failed;
    }
    return FileOpening::Opened;
}

QString fileOpeningProblem(FileOpening opening) {
    switch (opening) {
    case FileOpening::Opened: return {};
    case FileOpening::NotRegular: return QStringLiteral("düz bir dosya değil, atlandı");
    case FileOpening::Failed: break;
    }
    return QStringLiteral("dosya okunamadı");
}

}  // namespace lumeq::service
