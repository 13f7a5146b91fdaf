#pragma once
// The service's log: one line per request and per event.
#include <QString>

namespace lumeq::service {

// One line on standard error, stamped with the local time; the run command keeps it.
void logLine(const QString& text);

}  // namespace lumeq::service
