#include "skin/skin.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>

namespace lumeq::skin {

namespace {
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// The skin's pictures are PNG files of our own, read as such: a reader left to
// guess first asks every image format module Qt has whether it reads "png" too,
// which loads them all (and the SVG library) before the windows first paint.
// Each is read once and shared by every user, as a pixmap made from its path is.
QPixmap png(const QString& path) {
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap)) return pixmap;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(path, pixmap);
    return pixmap;
}
}  // namespace

int artScaleFor(qreal devicePixelRatio) { return devicePixelRatio > 1 ? 2 : 1; }

QPixmap picture(const QString& name, int artScale) {
    if (artScale == 1)
        return png(QStringLiteral(":/skin/%1.png").arg(name));
    QPixmap scaled = png(QStringLiteral(":/skin/%1@%2x.png").arg(name).arg(artScale));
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
        icon.addPixmap(png(QStringLiteral(":/skin/icon_%1.png").arg(size)));
    return icon;
}

}  // namespace lumeq::skin
