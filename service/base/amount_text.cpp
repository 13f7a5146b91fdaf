/*
 * Byte sizes and counts as Turkish notice text.
 */
#include "base/amount_text.h"

#include <QLocale>

namespace lumeq::service {

QString sizeText(qint64 bytes) {
    constexpr qint64 kMegabyte = 1024 * 1024;
    // Whole megabytes, rounded down: 5,000,000 bytes gives "4 MB".
    return bytes >= kMegabyte ? QStringLiteral("%1 MB").arg(bytes / kMegabyte) : QStringLiteral("%1 bayt").arg(bytes);
}

QString countText(qint64 n) {
    return QLocale(QLocale::Turkish).toString(n);
}

}  // namespace lumeq::service
