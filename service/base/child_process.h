#pragma once
// The helper programs of the service (the live ffmpegs, icecast2): they end with the service,
// however it ends, and start again when they end on their own.
#include <QObject>
#include <QProcess>
#include <QStringList>

#include <optional>
#include <sys/types.h>

namespace lumeq::service {

// The account a child drops to before it starts (icecast2 refuses to run as root).
struct RunAs {
    uid_t uid;
    gid_t gid;
};

// Makes the process end with SIGTERM when this program ends, however it ends, and first
// drops it to another account if asked. Call before start().
void dieWithParent(QProcess& process, std::optional<RunAs> runAs = std::nullopt);

// A long-running helper program (a live ffmpeg, icecast2): its error output goes to the log
// under its label, and when it ends on its own it is started again after a short pause.
class ChildProcess : public QObject {
    Q_OBJECT
public:
    ChildProcess(QString label, QString program, QStringList arguments, QObject* parent = nullptr);
    ~ChildProcess() override;

    void setRunAs(RunAs runAs);
    // Keep the standard output for reading through process(); otherwise it is thrown away.
    void keepStandardOutput();

    void start();
    // Asks the process to end (SIGTERM) and stops restarting it.
    void requestStop();
    // Waits for the end asked for, killing the process if it does not come.
    void finishStop();

    QProcess& process() { return process_; }

signals:
    void started();

private:
    void forwardErrorOutput();
    void ended(int exitCode, QProcess::ExitStatus status);

    QString label_;
    QProcess process_;
    std::optional<RunAs> runAs_;
    bool stopping_ = false;
    QByteArray partialLine_;
};

}  // namespace lumeq::service
