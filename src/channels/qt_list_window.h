#pragma once
// The list window as the program runs it: Form2 over a real window and two
// Qt WebEngine panes. The player window's assembly creates one and keeps it for
// the whole run. The window shows at once, with its "Bağlanıyor..." label; the web
// engine, slow to start, comes only when startWebEngine is called, and the panes
// then load what the window was sent to meanwhile.
#include <QWebEngineProfile>
#include <memory>

#include "channels/form2.h"
#include "channels/form2_view.h"
#include "channels/late_web_pane.h"
#include "channels/qt_web_pane.h"
#include "ui/qt_window_platform.h"

namespace lumeq {

class QtListWindow {
public:
    explicit QtListWindow(Form2::PlayerSide player, Form2::Pages pages = {});

    // Creates the engine's profile and the two panes; once only.
    void startWebEngine();
    bool webEngineStarted() const { return profile_ != nullptr; }

    Form2& form2() { return *form2_; }
    Form2View& view() { return view_; }
    // The real panes, once the web engine has started.
    QtWebPane& webBrowser1() { return *webBrowser1_; }
    QtWebPane& webBrowser2() { return *webBrowser2_; }

private:
    // Off the record: the pages leave no files behind. Outlives the panes.
    std::unique_ptr<QWebEngineProfile> profile_;
    // What Form2 talks to; they outlive the real panes, which call them.
    LateWebPane list_;
    LateWebPane strip_;
    Form2View view_;
    QtWindowPlatform platform_;
    QtWebPane* webBrowser1_ = nullptr;  // owned by the view
    QtWebPane* webBrowser2_ = nullptr;
    std::unique_ptr<Form2> form2_;
};

}  // namespace lumeq
