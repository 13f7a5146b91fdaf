#include "channels/qt_list_window.h"

namespace lumeq {

QtListWindow::QtListWindow(Form2::PlayerSide player, Form2::Pages pages)
    : platform_(view_),
      webBrowser1_(new QtWebPane(profile_, &view_)),
      webBrowser2_(new QtWebPane(profile_, &view_)),
      form2_(std::make_unique<Form2>(std::move(player), platform_, *webBrowser1_, *webBrowser2_, std::move(pages))) {
    view_.attach(*form2_, *webBrowser1_, *webBrowser2_);
}

}  // namespace lumeq
