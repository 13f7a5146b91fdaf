#include "base/keep_aside.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace lumeq::service {

namespace {

// Far more than anyone lets pile up; past it the file stays where it is.
constexpr int kMaxKeptAside = 1000;

}  // namespace

QString keepAside(const QString& path, QString* error) {
    const QByteArray from = QFile::encodeName(path);
    for (int n = 0; n < kMaxKeptAside; ++n) {
        const QString aside = path + QStringLiteral(".bad") + (n ? QStringLiteral(".%1").arg(n) : QString());
        // RENAME_NOREPLACE: a name taken meanwhile, even by a dangling link, fails instead of
        // being replaced, which a look first and a rename after could not promise.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(aside).constData(), RENAME_NOREPLACE) == 0)
            return aside;
        if (errno != EEXIST) {
            *error = qt_error_string(errno);
            return {};
        }
    }
    *error = QStringLiteral("%1 earlier copies are in the way").arg(kMaxKeptAside);
    return {};
}

}  // namespace lumeq::service
