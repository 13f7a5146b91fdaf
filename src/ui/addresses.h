#pragma once
// The web addresses the program knows. The service host and the maker site are
// build settings; this is the only place that reads them.
#include <QString>

namespace lumeq {

QString serviceHost();  // scheme, host and port, no closing slash
QString listPage();     // the channel list shown in the list window
QString advertPage();   // the advertisement strip beneath it
QString helpPage();
QString homePage();     // the service host's root: no path, no closing slash
QString makerSite();    // the maker site's root: no path, no closing slash

}  // namespace lumeq
