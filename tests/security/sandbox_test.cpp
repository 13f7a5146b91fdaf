// Qt WebEngine's sandbox stays on when the program runs as its users run it: the
// program never turns it off itself. The tests run as root, where the engine
// cannot run sandboxed, so the program is started here as another user, the way
// a user starts it (no QTWEBENGINE_DISABLE_SANDBOX), and its engine's processes
// are looked at from outside.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <grp.h>
#include <map>
#include <sys/prctl.h>
#include <unistd.h>

#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;

constexpr uid_t kUser = 65534;  // nobody, when the tests run as root
constexpr gid_t kUsersGroup = 65534;

QByteArray readProc(qint64 pid, const char* file) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every process below pid, found through the parent of each process.
std::vector<qint64> descendantsOf(qint64 pid) {
    std::multimap<qint64, qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 child = entry.toLongLong(&isPid);
        if (!isPid) continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after its ")".
        const QByteArray stat = readProc(child, "stat");
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1) children.emplace(fields[1].toLongLong(), child);
    }
    std::vector<qint64> found{pid};
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto [from, to] = children.equal_range(found[i]);
        for (auto it = from; it != to; ++it) found.push_back(it->second);
    }
    found.erase(found.begin());
    return found;
}

QStringList commandLine(qint64 pid) {
    QStringList words;
    for (const QByteArray& word : readProc(pid, "cmdline").split('\0'))
        if (!word.isEmpty()) words << QString::fromLocal8Bit(word);
    return words;
}

// A status line's value, e.g. "Seccomp" -> "2".
QString statusOf(qint64 pid, const QString& key) {
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(readProc(pid, "status"))).captured(1).trimmed();
}

class RunningAsAUser {
public:
    RunningAsAUser() {
        const bool root = ::getuid() == 0;
        EXPECT_TRUE(home.isValid());
        const QString runtime = home.filePath(QStringLiteral("run"));
        QDir().mkdir(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (root)
            for (const QString& path : {home.path(), runtime})
                EXPECT_EQ(::chown(QFile::encodeName(path).constData(), kUser, kUsersGroup), 0);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setChildProcessModifier([root] {
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kUsersGroup) != 0 || ::setuid(kUser) != 0))
                ::_exit(127);
            // After the change of user, which clears it: a test that dies leaves no program behind.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        process.start(QStringLiteral(LUMEQ_PLAYER_BINARY), {});
    }
    ~RunningAsAUser() {
        const std::vector<qint64> left = descendantsOf(process.processId());
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
        // The engine's processes go with the program; any that linger are ended here.
        waitUntil([&] {
            return std::none_of(left.begin(), left.end(), [](qint64 pid) { return ::kill(pid, 0) == 0; });
        }, 10s);
        for (qint64 pid : left) ::kill(static_cast<pid_t>(pid), SIGKILL);
    }

    QTemporaryDir home;
    QProcess process;
};

// A page's process sandboxed for real: under a seccomp filter, in a process-id
// namespace of its own. The engine's page processes are forked by its zygote
// and keep the zygote's command line, so they are known by this alone.
bool sandboxed(qint64 pid) {
    return statusOf(pid, QStringLiteral("Seccomp")) == QStringLiteral("2") &&
           statusOf(pid, QStringLiteral("NSpid")).split('\t', Qt::SkipEmptyParts).size() >= 2;
}

TEST(Sandbox, TheProgramLeavesTheWebEnginesSandboxOn) {
    RunningAsAUser player;
    ASSERT_TRUE(player.process.waitForStarted(30000));
    const qint64 pid = player.process.processId();

    EXPECT_TRUE(waitUntil([&] {
        const std::vector<qint64> engine = descendantsOf(pid);
        return std::any_of(engine.begin(), engine.end(), sandboxed) || player.process.state() == QProcess::NotRunning;
    }, 60s));
    const std::vector<qint64> engine = descendantsOf(pid);
    ASSERT_FALSE(engine.empty()) << "the program ended without starting its web engine";
    EXPECT_TRUE(std::any_of(engine.begin(), engine.end(), sandboxed)) << "no page process runs sandboxed";
    for (qint64 process : engine) {
        const QStringList words = commandLine(process);
        SCOPED_TRACE(words.join(' ').toStdString());
        EXPECT_FALSE(words.contains(QStringLiteral("--no-sandbox")));
    }
}

}  // namespace
}  // namespace lumeq::test
