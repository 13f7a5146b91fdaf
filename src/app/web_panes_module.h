#pragma once
// The web panes from the module lumeq-web-panes: Qt WebEngine comes in with it,
// so the program's own binary does not wait for it. The dynamic loader's part
// (mapping and relocating the libraries) runs on a thread of its own from
// prepare on; the module's root object and the panes are made on the first make,
// on the thread that asks.
// The module is looked for at the given files only, which the program fixes
// relative to its own file; never where the environment or the current folder
// says, which would run anyone's code.
#include <QPluginLoader>
#include <QStringList>
#include <future>

#include "channels/web_panes.h"

namespace lumeq {

class WebPanesModule : public WebPanesMaker {
public:
    // candidates: absolute file names; the first one that exists is loaded, a
    // relative one is never tried.
    explicit WebPanesModule(QStringList candidates);
    // Waits for a loading under way.
    ~WebPanesModule() override;
    WebPanesModule(const WebPanesModule&) = delete;
    WebPanesModule& operator=(const WebPanesModule&) = delete;
    // Beside the running program, as built, and where the installed program's
    // package keeps it.
    static QStringList besideProgram();

    // Starts loading the libraries, once.
    void prepare() override;
    // nullptr, with one line in the log, when the module cannot be loaded.
    std::unique_ptr<WebPanes> make(QWidget& window) override;

private:
    // On the loading thread: the dynamic loader's part only. Empty when the file
    // is in; else why not, for the log.
    QString loadLibraries();
    // On the thread that makes the panes: the module's root object, which must
    // live there.
    WebPanesMaker* load();

    QStringList candidates_;
    QPluginLoader loader_;
    QString file_;                  // the candidate found
    std::future<QString> loading_;  // from prepare until the first make has read it
    bool made_ = false;             // a make has read the loading's outcome
    WebPanesMaker* maker_ = nullptr;  // the module's root, once loaded
};

}  // namespace lumeq
