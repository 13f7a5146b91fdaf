// Only regular files are read, and looking at anything else never waits: a FIFO, a device or a
// folder under a playlist's or a guide's name, itself or at the end of a link, is refused by its
// kind, without being opened, by the helper and by both readers that use it.
#include "base/regular_file.h"
#include "file_helpers.h"
#include "guide/xmltv_guide.h"
#include "playlists/playlist_reader.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <limits>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumeq::service;
using namespace lumeq::service::test;

namespace {

// Whether something holds the FIFO open for reading now: a non-blocking open for writing fails
// with ENXIO when nothing does. A reader stuck in its open is let go by this open too.
bool fifoHasReader(const QString& path) {
    const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) return false;
    ::close(writer);
    return true;
}

struct Kind {
    const char* what;
    const char* path;  // in the test's folder, made by SetUp
    FileOpening opening;
    const char* problem;
};

class RegularFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        writeFile(path("liste.m3u"), "#EXTM3U\n#EXTINF:-1,Haber\nhttp://tv.example/haber.m3u8\n");
        ASSERT_TRUE(QFile::link(path("liste.m3u"), path("bag.m3u")));
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.m3u")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(path("fifo.m3u"), path("fifoya-bag.m3u")));
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("klasor.m3u")));
        ASSERT_TRUE(QFile::link(path("klasor.m3u"), path("klasore-bag.m3u")));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("sifir.m3u")));
        ASSERT_TRUE(QFile::link(path("yok.m3u"), path("kopuk-bag.m3u")));
    }

    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Does the work on a thread of its own: an open that waits is let go (by opening the FIFO
    // for writing) and reported rather than left to hang the test.
    void withoutWaiting(const std::function<void()>& work) {
        const std::unique_ptr<QThread> worker(QThread::create(work));
        worker->start();
        if (!worker->wait(QDeadlineTimer(20000))) {
            ADD_FAILURE() << "an open waited";
            fifoHasReader(path("fifo.m3u"));
            worker->wait();
        }
    }

    QTemporaryDir dir_;
};

TEST_F(RegularFileTest, OnlyRegularFilesAreOpenedAndNothingElseIsWaitedFor) {
    const Kind kinds[] = {
        {"a regular file", "liste.m3u", FileOpening::Opened, nullptr},
        {"a link to a regular file", "bag.m3u", FileOpening::Opened, nullptr},
        {"a FIFO", "fifo.m3u", FileOpening::NotRegular, "düz bir dosya değil, atlandı"},
        {"a link to a FIFO", "fifoya-bag.m3u", FileOpening::NotRegular, "düz bir dosya değil, atlandı"},
        {"a folder", "klasor.m3u", FileOpening::NotRegular, "düz bir dosya değil, atlandı"},
        {"a link to a folder", "klasore-bag.m3u", FileOpening::NotRegular, "düz bir dosya değil, atlandı"},
        {"a link to /dev/zero", "sifir.m3u", FileOpening::NotRegular, "düz bir dosya değil, atlandı"},
        {"a missing file", "yok.m3u", FileOpening::Failed, "dosya okunamadı"},
        {"a link to nothing", "kopuk-bag.m3u", FileOpening::Failed, "dosya okunamadı"},
    };
    const QByteArray written = fileBytes(path("liste.m3u"));
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        FileOpening opening = FileOpening::Failed;
        QByteArray read;
        Playlist playlist;
        ProgramGuide guide;
        withoutWaiting([&] {
            QFile file;
            opening = openRegularFile(path(kind.path), file);
            read = file.isOpen() ? file.readAll() : QByteArray();
            playlist = readPlaylistFile(path(kind.path));
            guide = readGuideFile(path(kind.path), {0, std::numeric_limits<qint64>::max()});
        });
        EXPECT_EQ(opening, kind.opening);
        EXPECT_EQ(read, kind.opening == FileOpening::Opened ? written : QByteArray());
        const std::vector<std::string> problems =
            kind.problem ? std::vector<std::string>{kind.problem} : std::vector<std::string>{};
        EXPECT_EQ(texts(playlist.problems), problems);
        EXPECT_EQ(playlist.entries.size(), kind.problem ? 0u : 1u);
        // A guide reader refuses what the playlist reader does (the regular file is no guide).
        if (kind.problem) {
            EXPECT_EQ(texts(guide.problems), problems);
        }
    }
    // Not even opened for a moment: whoever writes into the FIFO finds no reader.
    EXPECT_FALSE(fifoHasReader(path("fifo.m3u")));
}

}  // namespace
