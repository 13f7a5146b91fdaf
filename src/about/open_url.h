#pragma once
// OpenUrl: the one way the program opens a web page. The address goes to the
// user's browser as it is given; nothing waits for the browser and nothing is
// reported.
#include <QString>

namespace lumeq {

void OpenUrl(const QString& address);

}  // namespace lumeq
