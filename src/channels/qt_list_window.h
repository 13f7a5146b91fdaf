#pragma once
// The list window as the program runs it: Form2 over a real window and two web
// panes. The player window's assembly creates one and keeps it for the whole run.
// The window shows at once, with its "Bağlanıyor..." label; the web engine, slow
// to start, comes only when startWebEngine is called, and the panes then load
// what the window was sent to meanwhile.
#include <memory>

#include "channels/form2.h"
#include "channels/form2_view.h"
#include "channels/late_web_pane.h"
#include "channels/web_panes.h"
#include "desktop/qt_window_platform.h"

namespace lumeq {

class QtListWindow {
public:
    explicit QtListWindow(Form2::PlayerSide player, Form2::Pages pages = {});

    // Has the maker make the engine's profile and the two panes; once only. Without
    // panes the window shows what it shows when the service cannot be reached.
    // The strip goes to its page once the list's first load has ended.
    void startWebEngine(WebPanesMaker& maker);
    bool webEngineStarted() const { return started_; }

    Form2& form2() { return *form2_; }
    Form2View& view() { return view_; }

private:
    void attachStrip();

    // What Form2 talks to; they outlive the real panes, which call them.
    LateWebPane list_;
    LateWebPane strip_;
    Form2View view_;
    QtWindowPlatform platform_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<WebPanes> panes_;
    bool started_ = false;
};

}  // namespace lumeq
