#include "about/open_url.h"

#include <QDesktopServices>
#include <QUrl>

namespace lumeq {

void OpenUrl(const QString& address) {
    // The desktop's URL handler (xdg-open) gets the address as one argument of a
    // started program, never through a shell, so no character of it runs a command.
    // Its outcome is deliberately ignored.
    QDesktopServices::openUrl(QUrl(address));
}

}  // namespace lumeq
