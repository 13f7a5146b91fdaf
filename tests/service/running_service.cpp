/*
 * Runs the real channel service as a child process on three loopback ports, with private XDG
 * folders unless the caller set its own, and lets tests read its merged output, wait for a line in
 * it, signal it and build addresses on its web port. Output is read on demand into one growing
 * buffer that every wait and stop appends to.
 */
#include "running_service.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>

#include <csignal>

#include "support/own_processes.h"

namespace lumeq::service {

// All three listen at once, so each gets a different ephemeral port; they close on return, which
// frees the numbers for the service.
ServicePorts freePorts() {
    QTcpServer a, b, c;
    a.listen(QHostAddress::LocalHost, 0);
    b.listen(QHostAddress::LocalHost, 0);
    c.listen(QHostAddress::LocalHost, 0);
    return {a.serverPort(), b.serverPort(), c.serverPort()};
}

RunningService::RunningService(const QStringList& extraArguments, std::optional<ServicePorts> ports,
                               const QProcessEnvironment& environment)
    : ports_(ports.value_or(freePorts())) {
    QProcessEnvironment own = environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    // A variable equal to the system's value goes to a lower-case subfolder of home_, e.g.
    // XDG_DATA_HOME becomes <home_>/xdg_data_home.
    for (const QString& name : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_CACHE_HOME")})
        if (own.value(name) == system.value(name)) own.insert(name, home_.filePath(name.toLower()));
    process_.setProcessEnvironment(own);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral(LUMEQ_CHANNEL_SERVICE),
                   QStringList{QStringLiteral("--port"), QString::number(ports_.web), QStringLiteral("--maker-port"),
                               QString::number(ports_.maker), QStringLiteral("--icecast-port"),
                               QString::number(ports_.icecast), QStringLiteral("--cache-dir"),
                               QStringLiteral(LUMEQ_SERVICE_TEST_CACHE)}
                       + extraArguments);
    process_.waitForStarted();
}

RunningService::~RunningService() {
    if (process_.state() != QProcess::NotRunning) stopWith(SIGTERM);
}

pid_t RunningService::pid() const {
    return lumeq::test::runningPid(process_);
}

QString RunningService::log() {
    // readAll consumes the data, so log_ keeps it and each call returns everything logged so far.
    log_ += process_.readAll();
    return QString::fromUtf8(log_);
}

bool RunningService::waitUntilOnAir() {
    // Five minutes, for a first run that encodes the loops.
    constexpr int kEncodeAndStartMs = 300000;
    return waitForLog(QStringLiteral("all channels on air"), kEncodeAndStartMs);
}

bool RunningService::waitForLog(const QString& text, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!log().contains(text)) {
        // The log is read once more after the deadline or the exit, so output that arrived last
        // still counts.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return log().contains(text);
        process_.waitForReadyRead(200);
    }
    return true;
}

int RunningService::stopWith(int signalNumber, int timeoutMs) {
    // Gives -1 if the signal is not sent, the wait times out or the process crashed.
    if (!lumeq::test::signalIfRunning(process_, signalNumber)) return -1;
    if (!process_.waitForFinished(timeoutMs)) return -1;
    log();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QString RunningService::address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(ports_.web).arg(path);
}

}  // namespace lumeq::service
