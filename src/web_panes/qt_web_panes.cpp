/*
 * Sets the engine's switches and software drawing, then builds two web views over one shared
 * profile; the destructor deletes both views before the profile member goes, since their pages use
 * that profile.
 */
#include "web_panes/qt_web_panes.h"

#include "web_panes/engine_switches.h"
#include "web_panes/panes_without_gl.h"

namespace lumeq {

QtWebPanes::QtWebPanes(QWidget& window)
    : profile_(std::make_unique<QWebEngineProfile>()),
      list_(new QtWebPane(*profile_, &window)),
      strip_(new QtWebPane(*profile_, &window)) {}

QtWebPanes::~QtWebPanes() {
    // A QPointer reads null once the window has already deleted its view, and deleting null does
    // nothing.
    delete list_;
    delete strip_;
}

std::unique_ptr<WebPanes> QtWebPanesMaker::make(QWidget& window) {
    // Before the panes' profile starts the engine.
    addPanesSwitches();
    drawPanesWithoutGl();
    auto panes = std::make_unique<QtWebPanes>(window);
    made_ = panes.get();
    return panes;
}

}  // namespace lumeq
