#include "ui/fonts.h"

#include <QStringList>

namespace lumeq {

namespace {
const QString kStandIn = QStringLiteral("DejaVu Sans Condensed");
}  // namespace

QFont verdanaBold(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), kStandIn});
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

QFont aboutWindowFont() {
    QFont font;
    font.setFamilies({kStandIn});
    font.setPixelSize(10);
    return font;
}

}  // namespace lumeq
