#pragma once
// The list window as the program runs it: Form2 over a real window and two
// Qt WebEngine panes. The player window's assembly creates one and keeps it for
// the whole run.
#include <QWebEngineProfile>
#include <memory>

#include "channels/form2.h"
#include "channels/form2_view.h"
#include "channels/qt_web_pane.h"
#include "ui/qt_window_platform.h"

namespace lumeq {

class QtListWindow {
public:
    explicit QtListWindow(Form2::PlayerSide player, Form2::Pages pages = {});

    Form2& form2() { return *form2_; }
    Form2View& view() { return view_; }
    QtWebPane& webBrowser1() { return *webBrowser1_; }
    QtWebPane& webBrowser2() { return *webBrowser2_; }

private:
    // Off the record: the pages leave no files behind. Outlives the panes.
    QWebEngineProfile profile_;
    Form2View view_;
    QtWindowPlatform platform_;
    QtWebPane* webBrowser1_;  // owned by the view
    QtWebPane* webBrowser2_;
    std::unique_ptr<Form2> form2_;
};

}  // namespace lumeq
