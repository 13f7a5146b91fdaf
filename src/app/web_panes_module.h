#pragma once
// The web panes from the module lumeq-web-panes, loaded on the first make: Qt
// WebEngine comes in with it, so the program pays for it only when the panes are
// due, after its windows have painted. The module is looked for at the given
// files only, which the program fixes relative to its own file; never where the
// environment or the current folder says, which would run anyone's code.
#include <QPluginLoader>
#include <QStringList>

#include "channels/web_panes.h"

namespace lumeq {

class WebPanesModule : public WebPanesMaker {
public:
    // candidates: absolute file names; the first one that exists is loaded, a
    // relative one is never tried.
    explicit WebPanesModule(QStringList candidates);
    // Beside the running program, as built, and where the installed program's
    // package keeps it.
    static QStringList besideProgram();

    // nullptr, with one line in the log, when the module cannot be loaded.
    std::unique_ptr<WebPanes> make(QWidget& window) override;

private:
    WebPanesMaker* load();

    QStringList candidates_;
    QPluginLoader loader_;
    WebPanesMaker* maker_ = nullptr;  // the module's root, once loaded
};

}  // namespace lumeq
