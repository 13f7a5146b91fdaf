#include "channels/qt_list_window.h"

namespace lumeq {

QtListWindow::QtListWindow(Form2::PlayerSide player, Form2::Pages pages)
    : platform_(view_), form2_(std::make_unique<Form2>(std::move(player), platform_, list_, strip_, std::move(pages))) {
    view_.attach(*form2_);
}

void QtListWindow::startWebEngine(WebPanesMaker& maker) {
    if (started_) return;
    started_ = true;
    panes_ = maker.make(view_);
    if (!panes_) {
        list_.fail();
        strip_.fail();
        return;
    }
    view_.placeWebViews(panes_->listView(), panes_->stripView());
    list_.attach(panes_->listPane());
    // The strip's page waits until the list's first load has ended: on a small
    // machine its renderer would otherwise take the processor from the list's,
    // which the user waits for behind "Bağlanıyor...".
    // The list window's own handler (its busy poll's early check) runs first.
    if (list_.busy())
        list_.onLoadEnd = [this, listWindowsOwn = std::move(list_.onLoadEnd)] {
            if (listWindowsOwn) listWindowsOwn();
            if (!strip_.attached()) attachStrip();
        };
    else
        attachStrip();
}

void QtListWindow::attachStrip() { strip_.attach(panes_->stripPane()); }

}  // namespace lumeq
