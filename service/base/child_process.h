#pragma once
// The service's helper programs (ffmpeg encoding a loop) end with the service, however it ends.
#include <QProcess>

namespace lumeq::service {

// Makes the process end with SIGTERM when this program ends, however it ends. Call before start().
void dieWithParent(QProcess& process);

}  // namespace lumeq::service
