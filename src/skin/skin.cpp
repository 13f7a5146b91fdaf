#include "skin/skin.h"

namespace lumeq::skin {

namespace {
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
}

QPixmap picture(const QString& name) {
    return QPixmap(QStringLiteral(":/skin/%1.png").arg(name));
}

QCursor handPointer() {
    return QCursor(picture(QStringLiteral("el")), 12, 1);
}

QIcon programIcon() {
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/skin/icon_%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace lumeq::skin
