// Qt WebEngine's sandbox stays on when the program runs as its users run it: the
// program never turns it off itself. The tests run as root, where the engine
// cannot run sandboxed, so the program is started here as another user, the way
// a user starts it (no QTWEBENGINE_DISABLE_SANDBOX), and its engine's processes
// are looked at from outside.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <unistd.h>

#include "security/running_as_a_user.h"
#include "support/own_processes.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;

const QString kPlayer = QStringLiteral(LUMEQ_PLAYER_BINARY);

QByteArray readProc(pid_t pid, const char* file) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList commandLine(pid_t pid) {
    QStringList words;
    for (const QByteArray& word : readProc(pid, "cmdline").split('\0'))
        if (!word.isEmpty()) words << QString::fromLocal8Bit(word);
    return words;
}

// A status line's value, e.g. "Seccomp" -> "2".
QString statusOf(pid_t pid, const QString& key) {
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(readProc(pid, "status"))).captured(1).trimmed();
}

// A page's process sandboxed for real: under a seccomp filter, in a process-id
// namespace of its own. The engine's page processes are forked by its zygote
// and keep the zygote's command line, so they are known by this alone.
bool sandboxed(pid_t pid) {
    return statusOf(pid, QStringLiteral("Seccomp")) == QStringLiteral("2") &&
           statusOf(pid, QStringLiteral("NSpid")).split('\t', Qt::SkipEmptyParts).size() >= 2;
}

TEST(Sandbox, TheProgramLeavesTheWebEnginesSandboxOn) {
    if (const QString why = whyTheUserCannotRun(kPlayer); !why.isEmpty())
        GTEST_SKIP() << "the sandbox cannot be tried here: " << why.toStdString();
    RunningAsAUser player(kPlayer);
    ASSERT_TRUE(player.process.waitForStarted(30000)) << player.process.errorString().toStdString();
    const pid_t pid = runningPid(player.process);

    EXPECT_TRUE(waitUntil([&] {
        const std::vector<pid_t> engine = descendantsOf(pid);
        return std::any_of(engine.begin(), engine.end(), sandboxed) || runningPid(player.process) == 0;
    }, 60s));
    const std::vector<pid_t> engine = descendantsOf(pid);
    ASSERT_FALSE(engine.empty()) << "the program ended without starting its web engine";
    EXPECT_TRUE(std::any_of(engine.begin(), engine.end(), sandboxed)) << "no page process runs sandboxed";
    for (pid_t process : engine) {
        const QStringList words = commandLine(process);
        SCOPED_TRACE(words.join(' ').toStdString());
        EXPECT_FALSE(words.contains(QStringLiteral("--no-sandbox")));
    }
}

// Run by the test below only, inside a process-id namespace of its own, beside a
// process that it did not start: a program that cannot start is ended without
// touching anything else.
constexpr char kInsideNamespace[] = "LUMEQ_SANDBOX_FIXTURE_IN_NAMESPACE";

TEST(SandboxFixture, InsideANamespaceAProgramThatCannotStart) {
    if (!qEnvironmentVariableIsSet(kInsideNamespace)) GTEST_SKIP() << "run by ItsEndTouchesNothingItDidNotStart";
    // The program behind a folder the user may not enter, as in a checkout under /root.
    QTemporaryDir closed;
    ASSERT_TRUE(closed.isValid());
    ASSERT_TRUE(QFile::setPermissions(closed.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString program = closed.filePath(QStringLiteral("lumeq-live-tv"));
    ASSERT_TRUE(QFile::link(kPlayer, program));
    {
        RunningAsAUser player(program);
        player.process.waitForFinished(30000);
        EXPECT_EQ(runningPid(player.process), 0);
    }
}

TEST(SandboxFixture, ItsEndTouchesNothingItDidNotStart) {
    if (::getuid() != 0) GTEST_SKIP() << "the fixture takes another user only when the tests run as root";
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("--pid"), QStringLiteral("--fork"),
                                             QStringLiteral("--mount-proc"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
        GTEST_SKIP() << "no process-id namespace can be made here: " << probe.readAllStandardError().toStdString();

    // In the namespace a shell (its first process) starts a bystander, then this test
    // program, and says whether the bystander outlived it: exit 42 if it did not.
    const QString script = QStringLiteral(
        "sleep 300 & bystander=$!\n"
        "\"$0\" --gtest_filter=SandboxFixture.InsideANamespaceAProgramThatCannotStart; status=$?\n"
        "kill -0 \"$bystander\" 2>/dev/null || exit 42\n"
        "kill \"$bystander\"; exit \"$status\"\n");
    QProcess inside;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kInsideNamespace), QStringLiteral("1"));
    inside.setProcessEnvironment(environment);
    inside.setProcessChannelMode(QProcess::ForwardedChannels);
    inside.start(QStringLiteral("unshare"),
                 {QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child"),
                  QStringLiteral("--mount-proc"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                  QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(inside.waitForFinished(120000));
    EXPECT_NE(inside.exitCode(), 42) << "the fixture ended a process it did not start";
    EXPECT_EQ(inside.exitCode(), 0);
}

}  // namespace
}  // namespace lumeq::test
