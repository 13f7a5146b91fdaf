#pragma once
// The list window's two real panes, and what makes them. Qt WebEngine is slow to
// load and to start, so the program's own binary does not link it: the program
// gets its panes from the web panes module, loaded once the windows have painted
// (app/web_panes_module.h); tests make them in their own process.
#include <QtPlugin>
#include <memory>

#include "channels/web_pane.h"

class QWidget;

namespace lumeq {

class WebPanes {
public:
    virtual ~WebPanes() = default;

    virtual WebPane& listPane() = 0;   // webBrowser1
    virtual WebPane& stripPane() = 0;  // webBrowser2
    // The panes on screen, for the window to place.
    virtual QWidget& listView() = 0;
    virtual QWidget& stripView() = 0;
};

class WebPanesMaker {
public:
    virtual ~WebPanesMaker() = default;

    // Readies what make needs where it can be done off this thread, so that make
    // has less left to do; make waits for it. Nothing by default.
    virtual void prepare() {}

    // The web engine's profile and both panes, their views children of window;
    // nullptr when no web engine can be had.
    virtual std::unique_ptr<WebPanes> make(QWidget& window) = 0;
};

}  // namespace lumeq

// What the module's root object is, checked as it loads: a module built against
// another version of this interface is refused.
#define LUMEQ_WEB_PANES_MAKER_IID "tv.lumeq.livetv.WebPanesMaker/1"
Q_DECLARE_INTERFACE(lumeq::WebPanesMaker, LUMEQ_WEB_PANES_MAKER_IID)
