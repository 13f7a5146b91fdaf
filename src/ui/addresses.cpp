/*
 * Builds every web address from two build-time macros; each page address appends a fixed path to
 * the service host, which has no closing slash.
 */
#include "ui/addresses.h"

namespace lumeq {

QString serviceHost() { return QStringLiteral(LUMEQ_SERVICE_HOST); }
QString listPage() { return serviceHost() + QStringLiteral("/livetv/list1.php"); }
QString advertPage() { return serviceHost() + QStringLiteral("/reklam/reklam1.php"); }
QString helpPage() { return serviceHost() + QStringLiteral("/help/help.php"); }
QString homePage() { return serviceHost(); }
QString makerSite() { return QStringLiteral(LUMEQ_MAKER_SITE); }

}  // namespace lumeq
