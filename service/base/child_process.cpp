#include "base/child_process.h"

#include <QTimer>

#include <csignal>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "base/log.h"

namespace lumeq::service {

namespace {

constexpr int restartDelayMs = 2000;
constexpr int stopGraceMs = 3000;

}  // namespace

void dieWithParent(QProcess& process, std::optional<RunAs> runAs) {
    const pid_t parent = getpid();
    // Runs in the child between fork and exec: system calls only. The death signal is set
    // after the change of account, which would clear it.
    process.setChildProcessModifier([parent, runAs] {
        if (runAs && (setgroups(0, nullptr) != 0 || setgid(runAs->gid) != 0 || setuid(runAs->uid) != 0))
            _exit(126);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);  // the parent died before the signal was armed
    });
}

ChildProcess::ChildProcess(QString label, QString program, QStringList arguments, QObject* parent)
    : QObject(parent), label_(std::move(label)) {
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setStandardOutputFile(QProcess::nullDevice());
    connect(&process_, &QProcess::readyReadStandardError, this, &ChildProcess::forwardErrorOutput);
    connect(&process_, &QProcess::finished, this, &ChildProcess::ended);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ended(-1, QProcess::CrashExit);
    });
    connect(&process_, &QProcess::started, this, &ChildProcess::started);
}

ChildProcess::~ChildProcess() {
    requestStop();
    finishStop();
}

void ChildProcess::setRunAs(RunAs runAs) {
    runAs_ = runAs;
}

void ChildProcess::keepStandardOutput() {
    process_.setStandardOutputFile(QString());
}

void ChildProcess::start() {
    if (stopping_ || process_.state() != QProcess::NotRunning) return;
    dieWithParent(process_, runAs_);
    process_.start();
}

void ChildProcess::requestStop() {
    stopping_ = true;
    if (process_.state() != QProcess::NotRunning) process_.terminate();
}

void ChildProcess::finishStop() {
    if (process_.state() == QProcess::NotRunning) return;
    if (!process_.waitForFinished(stopGraceMs)) {
        process_.kill();
        process_.waitForFinished(stopGraceMs);
    }
}

void ChildProcess::forwardErrorOutput() {
    partialLine_ += process_.readAllStandardError();
    qsizetype end;
    while ((end = partialLine_.indexOf('\n')) >= 0) {
        const QByteArray line = partialLine_.left(end).trimmed();
        partialLine_.remove(0, end + 1);
        if (!line.isEmpty()) logLine(label_ + QStringLiteral(": ") + QString::fromUtf8(line));
    }
}

void ChildProcess::ended(int exitCode, QProcess::ExitStatus status) {
    if (stopping_) return;
    logLine(QStringLiteral("%1 ended (%2 %3); starting it again in %4 s")
                .arg(label_, status == QProcess::NormalExit ? QStringLiteral("exit code") : QStringLiteral("crash"))
                .arg(exitCode)
                .arg(restartDelayMs / 1000));
    QTimer::singleShot(restartDelayMs, this, &ChildProcess::start);
}

}  // namespace lumeq::service
