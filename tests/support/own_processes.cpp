#include "support/own_processes.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <map>
#include <optional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumeq::test {
namespace {

struct ProcessStat {
    char state;
    pid_t parent;
};

std::optional<ProcessStat> statOf(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    // "pid (name) state ppid ...": the name may hold spaces, so read after its last ")".
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2 || fields[0].isEmpty()) return std::nullopt;
    return ProcessStat{fields[0][0], static_cast<pid_t>(fields[1].toInt())};
}

}  // namespace

pid_t runningPid(const QProcess& process) {
    if (process.state() != QProcess::Running) return 0;
    const auto pid = static_cast<pid_t>(process.processId());
    return pid > 1 ? pid : 0;
}

bool signalIfRunning(const QProcess& process, int signalNumber) {
    const pid_t pid = runningPid(process);
    return pid != 0 && ::kill(pid, signalNumber) == 0;
}

bool isAlive(pid_t pid) {
    const std::optional<ProcessStat> stat = statOf(pid);
    return stat && stat->state != 'Z';
}

std::vector<pid_t> descendantsOf(pid_t pid) {
    if (pid <= 1) return {};
    std::multimap<pid_t, pid_t> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const auto child = static_cast<pid_t>(entry.toInt(&isPid));
        if (!isPid) continue;
        const std::optional<ProcessStat> stat = statOf(child);
        if (stat && stat->state != 'Z') children.emplace(stat->parent, child);
    }
    std::vector<pid_t> found{pid};
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto [from, to] = children.equal_range(found[i]);
        for (auto it = from; it != to; ++it) found.push_back(it->second);
    }
    found.erase(found.begin());
    return found;
}

void adoptOrphans() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

void endEveryDescendant() {
    // Each round ends what is there; orphans of the ended ones come to this process.
    for (int round = 0; round < 50; ++round) {
        const std::vector<pid_t> left = descendantsOf(::getpid());
        if (left.empty()) return;
        for (pid_t pid : left) ::kill(pid, SIGKILL);
        ::usleep(100000);
        // Those that were or became this process's children are collected here.
        for (pid_t pid : left) ::waitpid(pid, nullptr, WNOHANG);
    }
}

}  // namespace lumeq::test
