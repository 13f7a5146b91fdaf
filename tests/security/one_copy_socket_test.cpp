// The one-copy socket: the running copy listens on it for the word of a second
// copy of the same user. Only that user may reach it, and nothing else said on
// it changes anything. The real socket, in a runtime folder of the test's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/local_socket_process_services.h"
#include "support/x11_tools.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 30s;
constexpr uid_t kStranger = 65534;  // nobody
constexpr gid_t kStrangersGroup = 65534;

// A title of this program run alone, so that no other copy shares the socket.
const QString kTitle = QStringLiteral("Lumeq Live Tv 2.0 test %1").arg(::getpid());

// What a stranger's process made of the socket.
enum StrangerSaw { Refused = 10, ClosedOnThem = 11, KeptOpen = 12, Failed = 13 };

// Runs as the stranger in a child process: connects, says the right word and
// waits for the far end to close. Only async-signal-safe calls after the fork.
StrangerSaw strangerSays(const QString& socketPath, const QByteArray& word) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), std::min<std::size_t>(path.size(), sizeof address.sun_path - 1));

    const pid_t child = ::fork();
    if (child < 0) return Failed;
    if (child == 0) {
        ::alarm(20);  // never outlive the test
        if (::setgroups(0, nullptr) != 0 || ::setgid(kStrangersGroup) != 0 || ::setuid(kStranger) != 0) ::_exit(Failed);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) ::_exit(Failed);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(errno == EACCES || errno == EPERM ? Refused : Failed);
        if (::write(fd, word.constData(), static_cast<std::size_t>(word.size())) != word.size()) ::_exit(ClosedOnThem);
        char reply;
        const ssize_t got = ::read(fd, &reply, 1);  // 0: closed on us; the alarm ends a connection kept open
        ::_exit(got == 0 || (got < 0 && errno == ECONNRESET) ? ClosedOnThem : KeptOpen);
    }
    // The event loop runs meanwhile: the listening copy must be able to answer.
    int status = 0;
    const bool ended = waitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, kPatience);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return Failed;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return KeptOpen;
    return WIFEXITED(status) ? static_cast<StrangerSaw>(WEXITSTATUS(status)) : Failed;
}

class OneCopySocket : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        first.onActivateRequest = [this] { ++activations; };
        ASSERT_FALSE(first.previousCopyRunning());  // it listens from here on
        path = LocalSocketProcessServices::socketPath(kTitle);
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
    void TearDown() override {
        if (runtimeBefore.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    }

    // The word of a second copy, as a second copy says it.
    void secondCopyAsksToComeForward() {
        LocalSocketProcessServices second(kTitle);
        EXPECT_TRUE(second.previousCopyRunning());
        second.activateApplication(kTitle);
    }
    bool cameForwardOnce() {
        return waitUntil([&] { return activations >= 1; }, kPatience) && activations == 1;
    }

    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;  // mode 0700, as the user's runtime folder
    LocalSocketProcessServices first{kTitle};
    int activations = 0;
    QString path;
};

mode_t modeOf(const QString& path, uid_t* owner) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    *owner = st.st_uid;
    return st.st_mode;
}

TEST_F(OneCopySocket, TheSocketAndItsFolderAdmitOnlyTheirOwnUser) {
    uid_t owner = 0;
    const mode_t socketMode = modeOf(path, &owner);
    EXPECT_TRUE(S_ISSOCK(socketMode));
    EXPECT_EQ(owner, ::getuid());
    EXPECT_EQ(socketMode & 077, 0u) << std::oct << (socketMode & 0777);
    const mode_t folderMode = modeOf(QFileInfo(path).path(), &owner);
    EXPECT_EQ(owner, ::getuid());
    EXPECT_EQ(folderMode & 077, 0u) << std::oct << (folderMode & 0777);

    secondCopyAsksToComeForward();
    EXPECT_TRUE(cameForwardOnce());
}

TEST_F(OneCopySocket, AStrangerCannotReachIt) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can become a stranger here";
    EXPECT_EQ(strangerSays(path, LocalSocketProcessServices::kActivateMessage), Refused);
    EXPECT_EQ(activations, 0);
}

TEST_F(OneCopySocket, AStrangersWordChangesNothingEvenWhereTheFolderLetsThemIn) {
    if (::getuid() != 0) GTEST_SKIP() << "only root can become a stranger here";
    // A runtime folder opened to everyone by hand: the door is open.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    const QByteArray socket = QFile::encodeName(path);
    ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
    ASSERT_EQ(::chmod(socket.constData(), 0777), 0);

    EXPECT_EQ(strangerSays(path, LocalSocketProcessServices::kActivateMessage), ClosedOnThem);
    EXPECT_EQ(activations, 0) << "a stranger brought the running copy forward";

    ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
    secondCopyAsksToComeForward();
    EXPECT_TRUE(cameForwardOnce()) << "the running copy no longer answers its own user";
}

struct Garbage {
    const char* name;
    QByteArray bytes;
};

QByteArray randomBytes(int size) {
    QRandomGenerator generator(20240601);
    QByteArray bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(generator.bounded(256));
    return bytes;
}

class OneCopySocketGarbage : public OneCopySocket, public testing::WithParamInterface<Garbage> {};

TEST_P(OneCopySocketGarbage, ChangesNothingAndTheRightWordStillWorksAfterIt) {
    QLocalSocket peer;
    peer.connectToServer(path);
    ASSERT_TRUE(peer.waitForConnected(5000));
    const QByteArray& bytes = GetParam().bytes;
    if (bytes.isEmpty()) {
        peer.disconnectFromServer();
    } else {
        peer.write(bytes);
        // A half word is followed by the peer going away; anything else is
        // answered by the running copy closing the connection.
        if (bytes == "activ") peer.disconnectFromServer();
        EXPECT_TRUE(waitUntil([&] { return peer.state() == QLocalSocket::UnconnectedState; }, kPatience));
    }
    EXPECT_FALSE(waitUntil([&] { return activations > 0; }, 1s)) << "garbage brought the running copy forward";

    secondCopyAsksToComeForward();
    EXPECT_TRUE(cameForwardOnce());
}

INSTANTIATE_TEST_SUITE_P(
    Words, OneCopySocketGarbage,
    testing::Values(Garbage{"Nothing", {}}, Garbage{"RandomBytes", randomBytes(4096)},
                    Garbage{"HugeLine", QByteArray(4 << 20, 'a') + '\n'}, Garbage{"HalfWord", "activ"},
                    Garbage{"NoNewline", "activate"}, Garbage{"Shouted", "ACTIVATE\n"},
                    Garbage{"Twice", "activate\nactivate\n"}, Garbage{"Trailing", "activate\n" + randomBytes(64)},
                    Garbage{"Leading", "\nactivate\n"}),
    [](const testing::TestParamInfo<Garbage>& test) { return std::string(test.param.name); });

TEST_F(OneCopySocket, AConnectionLeftOpenDoesNotStopTheRightWord) {
    QLocalSocket idle;
    idle.connectToServer(path);
    ASSERT_TRUE(idle.waitForConnected(5000));
    secondCopyAsksToComeForward();
    EXPECT_TRUE(cameForwardOnce());
}

}  // namespace
}  // namespace lumeq::test
