/*
 * Writes the icecast2 configuration into the settings folder, starts icecast2 on it through
 * ChildProcess, then tries the local port every 100 ms. The first connection that succeeds sets
 * ready and emits ready. When the service runs as root, the folder and the file are first handed
 * to the account nobody, and the child is set to run as that account.
 */
#include "builtin/icecast_server.h"

#include <QFile>
#include <QHostAddress>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace lumeq::service {

namespace {

// The account nobody is required. The group is nogroup when it exists, otherwise nobody's own
// primary group.
std::optional<RunAs> unprivilegedAccount() {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return std::nullopt;
    const group* nogroup = getgrnam("nogroup");
    return RunAs{nobody->pw_uid, nogroup ? nogroup->gr_gid : nobody->pw_gid};
}

}  // namespace

IcecastServer::IcecastServer(QString icecast, IcecastSettings settings, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      process_(QStringLiteral("icecast2"), std::move(icecast),
               {QStringLiteral("-c"), settings_.folder + QStringLiteral("/icecast.xml")}) {
    probeTimer_.setInterval(100);
    connect(&probeTimer_, &QTimer::timeout, this, &IcecastServer::probe);
    // The first connection that succeeds ends the polling. It is aborted at once, since it only
    // tests that the port listens.
    connect(&probe_, &QTcpSocket::connected, this, [this] {
        probeTimer_.stop();
        probe_.abort();
        ready_ = true;
        emit ready();
    });
}

bool IcecastServer::start(QString* error) {
    QFile config(settings_.folder + QStringLiteral("/icecast.xml"));
    // It holds the passwords: for icecast2's account alone, never another local user.
    if (!config.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || config.write(icecastConfig(settings_)) < 0) {
        *error = QStringLiteral("cannot write %1: %2").arg(config.fileName(), config.errorString());
        return false;
    }
    config.close();
    // Only with an effective uid of root; otherwise icecast2 runs under the service's own account
    // and nothing is chowned.
    if (geteuid() == 0) {
        const std::optional<RunAs> account = unprivilegedAccount();
        if (!account) {
            *error = QStringLiteral("icecast2 cannot run as root and there is no account 'nobody' to run it as");
            return false;
        }
        // Its folder becomes the account's, so that it can read its configuration and write its log.
        const QByteArray folder = QFile::encodeName(settings_.folder);
        // The file is written before this, so it stays root's until the chown; if either chown
        // fails, icecast2 is not started.
        if (chown(folder.constData(), account->uid, account->gid) != 0
            || chown(QFile::encodeName(config.fileName()).constData(), account->uid, account->gid) != 0) {
            *error = QStringLiteral("cannot hand %1 to the account 'nobody'").arg(settings_.folder);
            return false;
        }
        process_.setRunAs(*account);
    }
    process_.start();
    // Polling starts together with the process and stops only when a connection succeeds.
    probeTimer_.start();
    return true;
}

void IcecastServer::probe() {
    // Each tick drops the previous attempt, whether pending or refused, before trying again, so
    // only one attempt is open at a time.
    probe_.abort();
    probe_.connectToHost(QHostAddress::LocalHost, settings_.port);
}

}  // namespace lumeq::service
