/*
 * While it lives, this object handles http and https addresses through open, in place of the
 * browser; the destructor removes both handlers.
 */
#include "support/url_catcher.h"

#include <QDesktopServices>

namespace lumeq::test {

UrlCatcher::UrlCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

UrlCatcher::~UrlCatcher() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

}  // namespace lumeq::test
