#include "base/child_process.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace lumeq::service {

void dieWithParent(QProcess& process) {
    const pid_t parent = getpid();
    // Runs in the child between fork and exec: system calls only.
    process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);  // the parent died before the signal was armed
    });
}

}  // namespace lumeq::service
