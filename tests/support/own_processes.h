#pragma once
// Ending processes from a test: only ones the test started itself, known by an id
// taken after a successful start. An id of 0 or 1 is never signalled: 0 would mean
// the test's own process group and 1 the system's first process, and walking the
// process tree from 0 reaches every process on the machine.
#include <QProcess>

#include <sys/types.h>
#include <vector>

namespace lumeq::test {

// The process's id while it runs, else 0.
pid_t runningPid(const QProcess& process);

// Sends the signal to the process if it runs; false when it did not.
bool signalIfRunning(const QProcess& process, int signalNumber);

// True while the process exists and is not a zombie.
bool isAlive(pid_t pid);

// Every live process below pid, through each process's parent; empty for pid <= 1.
std::vector<pid_t> descendantsOf(pid_t pid);

// Makes this process the reaper of its orphaned descendants, so that what a program
// started here leaves behind stays below this process, and can be found and ended.
void adoptOrphans();

// Ends (SIGKILL) every process below this one, waiting for those that are its children.
// For a test process that started nothing it means to keep.
void endEveryDescendant();

}  // namespace lumeq::test
