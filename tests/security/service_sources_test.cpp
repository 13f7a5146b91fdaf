// The real service with a playlist folder that holds more than playlists: a FIFO under a
// playlist's name, links to a FIFO and to a folder, a file of the size cap of nothing but line
// breaks and one of the size cap of entries. Whatever is beside it, the service keeps answering
// while it reads the folder, lists the good playlist and says on the list what it skipped; a
// FIFO is never opened at all.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "raw_http.h"
#include "running_service.h"

namespace lumeq::service {

namespace {

constexpr qsizetype kSizeCap = 32 * 1024 * 1024;
// A hang, not speed, is what fails here: the bound is generous.
constexpr int kAnswerMs = 10000;

// The hostile thing beside the good playlist: made by `make` in the playlist folder (outside
// it, whatever a link points at), named by the notice.
struct FolderContent {
    const char* what;
    std::function<void(const QString& folder, const QString& outside)> make;
    QString notice;
    const char* fifo;  // in the test's home: a FIFO the service must never have opened, or nullptr
};

void makeFifo(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Entries of two lines up to the size cap: many times the entry cap.
QByteArray entriesOfTheSizeCap() {
    QByteArray bytes;
    bytes.reserve(kSizeCap);
    for (int i = 0;; ++i) {
        const QByteArray entry = "#EXTINF:-1,Kanal " + QByteArray::number(i) + "\nhttp://127.0.0.1:9/" + QByteArray::number(i) + ".ts\n";
        if (bytes.size() + entry.size() > kSizeCap) return bytes;
        bytes += entry;
    }
}

// Whether something holds the FIFO open for reading (or waits in its open): a non-blocking open
// for writing fails with ENXIO when nothing does.
bool fifoHasReader(const QString& path) {
    const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) return false;
    ::close(writer);
    return true;
}

QString skipped(const char* name) {
    return QStringLiteral("Liste okunamadı: %1: düz bir dosya değil, atlandı").arg(QString::fromUtf8(name));
}

TEST(ServiceSources, WhateverIsInThePlaylistFolderTheServiceAnswersListsTheGoodPlaylistAndSaysWhatItSkipped) {
    const FolderContent contents[] = {
        {"a FIFO named as a playlist", [](const QString& folder, const QString&) { makeFifo(folder + QStringLiteral("/x.m3u")); },
         skipped("x.m3u"), "config/lumeq-live-tv/playlists/x.m3u"},
        {"a link to a FIFO",
         [](const QString& folder, const QString& outside) {
             makeFifo(outside + QStringLiteral("/fifo"));
             ASSERT_TRUE(QFile::link(outside + QStringLiteral("/fifo"), folder + QStringLiteral("/fifoya-bag.m3u")));
         },
         skipped("fifoya-bag.m3u"), "fifo"},
        {"a link to a folder",
         [](const QString& folder, const QString& outside) {
             ASSERT_TRUE(QDir(outside).mkdir(QStringLiteral("klasor")));
             ASSERT_TRUE(QFile::link(outside + QStringLiteral("/klasor"), folder + QStringLiteral("/klasor.m3u")));
         },
         skipped("klasor.m3u"), nullptr},
        {"a file of the size cap of line breaks",
         [](const QString& folder, const QString&) { writeFile(folder + QStringLiteral("/bos.m3u"), QByteArray(kSizeCap, '\n')); },
         QStringLiteral("Liste okunamadı: bos.m3u: liste 1.000.000 satır sınırını aşıyor; yalnızca başı okundu; listede kanal yok"),
         nullptr},
        {"a file of the size cap of entries",
         [](const QString& folder, const QString&) { writeFile(folder + QStringLiteral("/kanallar.m3u"), entriesOfTheSizeCap()); },
         QStringLiteral("Listede sorun: kanallar.m3u: yalnızca ilk 50.000 kanal alındı"), nullptr},
    };
    for (const FolderContent& content : contents) {
        SCOPED_TRACE(content.what);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath(QStringLiteral("config/lumeq-live-tv/playlists"));
        ASSERT_TRUE(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/iyi.m3u"), "#EXTM3U\n#EXTINF:-1,Haber\nhttp://127.0.0.1:9/haber.m3u8\n");
        content.make(folder, home.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));

        RunningService service({}, std::nullopt, environment);
        ASSERT_TRUE(service.waitForLog(QStringLiteral("pages on http://127.0.0.1:"), 20000)) << service.log().toStdString();
        // Asked while the folder is read.
        EXPECT_EQ(rawGet(service.ports().web, "/help/help.php", {}, 1024 * 1024, kAnswerMs).status, 200);
        const RawResponse list = rawGet(service.ports().web, "/livetv/list1.json", {}, 64 * 1024 * 1024, 60000);
        ASSERT_EQ(list.status, 200) << service.log().toStdString();
        const QJsonObject json = QJsonDocument::fromJson(list.body).object();
        QStringList names;
        for (const QJsonValue group : json[QStringLiteral("groups")].toArray())
            for (const QJsonValue channel : group[QStringLiteral("channels")].toArray()) names += channel[QStringLiteral("name")].toString();
        EXPECT_TRUE(names.contains(QStringLiteral("Haber"))) << names.size();
        EXPECT_TRUE(json[QStringLiteral("notices")].toArray().contains(content.notice)) << list.body.left(1000).toStdString();
        EXPECT_EQ(rawGet(service.ports().web, "/help/help.php", {}, 1024 * 1024, kAnswerMs).status, 200);
        if (content.fifo) {
            EXPECT_FALSE(fifoHasReader(home.filePath(QString::fromUtf8(content.fifo))));
        }
    }
}

TEST(ServiceSources, KeepsItsCopiesOfFetchedSourcesForTheUserAlone) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString copies = home.filePath(QStringLiteral("cache/lumeq-channel-service/sources"));
    // Made by an earlier run, or by hand, open to everyone.
    ASSERT_TRUE(QDir().mkpath(copies));
    ASSERT_TRUE(QFile::setPermissions(copies, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));

    RunningService service({}, std::nullopt, environment);
    ASSERT_TRUE(service.waitForLog(QStringLiteral("pages on http://127.0.0.1:"), 20000)) << service.log().toStdString();
    EXPECT_EQ(QFileInfo(copies).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

}  // namespace

}  // namespace lumeq::service
