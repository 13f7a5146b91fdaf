#pragma once
// The real lumeq-channel-service as the tests start, watch and stop it.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QStringList>

#include <optional>
#include <sys/types.h>
#include <vector>

namespace lumeq::service {

struct ServicePorts {
    quint16 web;
    quint16 maker;
    quint16 icecast;
};

// Three ports that were free a moment ago on 127.0.0.1.
ServicePorts freePorts();

// The real lumeq-channel-service, started on its own ports with the tests' loop cache. Its
// XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME are folders of its own unless the caller's
// environment sets them, so that a developer's own playlists never change a test.
class RunningService {
public:
    explicit RunningService(const QStringList& extraArguments = {}, std::optional<ServicePorts> ports = std::nullopt,
                            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~RunningService();

    const ServicePorts& ports() const { return ports_; }
    pid_t pid() const;
    QProcess& process() { return process_; }

    // Polls the log until it holds the text or the process ends; false at the timeout.
    bool waitForLog(const QString& text, int timeoutMs);
    // Until every channel is on air; the first run of a build encodes the loops,
    // later runs start from the cache.
    bool waitUntilOnAir();
    // Everything the service logged so far.
    QString log();

    // Sends a signal and waits for the end; the exit code, or -1 if it did not end normally.
    int stopWith(int signalNumber, int timeoutMs = 30000);

    QString address(const QString& path) const;

private:
    QTemporaryDir home_;
    ServicePorts ports_;
    QProcess process_;
    QByteArray log_;
};

}  // namespace lumeq::service
