#include "base/log.h"

#include <QDateTime>

#include <cstdio>

namespace lumeq::service {

void logLine(const QString& text) {
    const QByteArray line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")).toUtf8()
                            + text.toUtf8() + '\n';
    // One write per line keeps lines whole when children log at the same time.
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

}  // namespace lumeq::service
