#include "web_panes/engine_switches.h"

#include <QtGlobal>

namespace lumeq {

namespace {
// The list and the strip come from the same host: one renderer process for that
// site serves both, instead of a second one starting, and waking, beside the first.
// Pages of other sites still get their own.
constexpr char kOurs[] = "--process-per-site";
constexpr char kVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
}  // namespace

QByteArray withPanesSwitches(const QByteArray& users) {
    const QByteArray theirs = users.trimmed();
    return theirs.isEmpty() ? QByteArray(kOurs) : QByteArray(kOurs) + ' ' + theirs;
}

void addPanesSwitches() {
    // Once per process: the engine reads the variable only at its start.
    static const bool added = qputenv(kVariable, withPanesSwitches(qgetenv(kVariable)));
    Q_UNUSED(added);
}

}  // namespace lumeq
