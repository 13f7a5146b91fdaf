#include "skin/skin.h"

#include <QGuiApplication>

namespace lumeq::skin {

namespace {
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
}

int artScaleFor(qreal devicePixelRatio) { return devicePixelRatio > 1 ? 2 : 1; }

QPixmap picture(const QString& name, int artScale) {
    if (artScale == 1)
        return QPixmap(QStringLiteral(":/skin/%1.png").arg(name));
    QPixmap scaled(QStringLiteral(":/skin/%1@%2x.png").arg(name).arg(artScale));
    scaled.setDevicePixelRatio(artScale);
    return scaled;
}

QPixmap picture(const QString& name) {
    return picture(name, artScaleFor(qGuiApp->devicePixelRatio()));
}

QCursor handPointer() {
    // The pointer comes in one size: the window system scales pointers itself.
    return QCursor(picture(QStringLiteral("el"), 1), 12, 1);
}

QIcon programIcon() {
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/skin/icon_%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace lumeq::skin
