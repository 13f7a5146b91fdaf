#include "channels/qt_list_window.h"

namespace lumeq {

QtListWindow::QtListWindow(Form2::PlayerSide player, Form2::Pages pages)
    : platform_(view_), form2_(std::make_unique<Form2>(std::move(player), platform_, list_, strip_, std::move(pages))) {
    view_.attach(*form2_);
}

void QtListWindow::startWebEngine() {
    if (profile_) return;
    profile_ = std::make_unique<QWebEngineProfile>();
    webBrowser1_ = new QtWebPane(*profile_, &view_);
    webBrowser2_ = new QtWebPane(*profile_, &view_);
    view_.placeWebViews(*webBrowser1_, *webBrowser2_);
    list_.attach(*webBrowser1_);
    strip_.attach(*webBrowser2_);
}

}  // namespace lumeq
