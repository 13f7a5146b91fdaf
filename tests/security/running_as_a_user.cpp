#include "security/running_as_a_user.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <grp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/own_processes.h"

namespace lumeq::test {
namespace {

constexpr uid_t kUser = 65534;  // nobody, when the tests run as root
constexpr gid_t kUsersGroup = 65534;

bool root() {
    return ::getuid() == 0;
}

bool becomeTheUser() {
    return !root() || (::setgroups(0, nullptr) == 0 && ::setgid(kUsersGroup) == 0 && ::setuid(kUser) == 0);
}

// What a child process running as the user found; the exit code of the child.
enum Finding { CanRun = 0, NoSuchUser = 10, CannotReachProgram = 11, NoUserNamespaces = 12 };

}  // namespace

QString whyTheUserCannotRun(const QString& program) {
    const QByteArray path = QFile::encodeName(program);
    const pid_t child = ::fork();
    if (child < 0) return QStringLiteral("no process could be started to look (fork failed)");
    if (child == 0) {
        if (!becomeTheUser()) ::_exit(NoSuchUser);
        if (::access(path.constData(), X_OK) != 0) ::_exit(CannotReachProgram);
        // The web engine's sandbox puts each page in namespaces of its own, made by the user.
        if (::unshare(CLONE_NEWUSER) != 0) ::_exit(NoUserNamespaces);
        ::_exit(CanRun);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const QString user = root() ? QStringLiteral("nobody (uid %1)").arg(kUser) : QStringLiteral("this user");
    switch (WIFEXITED(status) ? WEXITSTATUS(status) : -1) {
    case CanRun: return {};
    case NoSuchUser: return QStringLiteral("this process cannot become %1").arg(user);
    case CannotReachProgram:
        return QStringLiteral("%1 cannot run %2: a folder on its path is closed to it (a checkout under a 0700 folder?)")
            .arg(user, program);
    case NoUserNamespaces:
        return QStringLiteral("%1 cannot make a user namespace here (a container or chroot that refuses them, or "
                              "kernel.unprivileged_userns_clone=0), so no sandbox can start")
            .arg(user);
    default: return QStringLiteral("the look as %1 ended abnormally").arg(user);
    }
}

RunningAsAUser::RunningAsAUser(const QString& program) {
    adoptOrphans();
    const QString runtime = home.filePath(QStringLiteral("run"));
    QDir().mkdir(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (root())
        for (const QString& folder : {home.path(), runtime})
            if (::chown(QFile::encodeName(folder).constData(), kUser, kUsersGroup) != 0) return;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setChildProcessModifier([] {
        if (!becomeTheUser()) ::_exit(127);
        // After the change of user, which clears it: a test that dies leaves no program behind.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process.start(program, {});
}

RunningAsAUser::~RunningAsAUser() {
    signalIfRunning(process, SIGTERM);
    if (!process.waitForFinished(10000) && signalIfRunning(process, SIGKILL)) process.waitForFinished(10000);
    // The engine's processes go with the program; any that linger were adopted by this test.
    endEveryDescendant();
}

}  // namespace lumeq::test
