#pragma once
// icecast2 run with a configuration of our own in a folder of our own (never the system's
// service). Started by root, it runs as the account "nobody" instead, since icecast2 will
// not run as root.
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include "base/child_process.h"
#include "builtin/icecast_config.h"

namespace lumeq::service {

class IcecastServer : public QObject {
    Q_OBJECT
public:
    IcecastServer(QString icecast, IcecastSettings settings, QObject* parent = nullptr);

    // False with the reason when the configuration cannot be written.
    bool start(QString* error);
    ChildProcess& process() { return process_; }
    const IcecastSettings& settings() const { return settings_; }
    // True once it has taken a connection.
    bool isReady() const { return ready_; }

signals:
    // The server takes connections.
    void ready();

private:
    void probe();

    IcecastSettings settings_;
    ChildProcess process_;
    QTcpSocket probe_;
    QTimer probeTimer_;
    bool ready_ = false;
};

}  // namespace lumeq::service
