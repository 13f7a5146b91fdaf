// The favourites file as the service finds it: whatever was there before a star is written is
// kept, under a name of its own when the service cannot use it, and left alone when it cannot be
// read for now.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <linux/capability.h>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

#include "file_helpers.h"
#include "playlists/favourites.h"

namespace lumeq::service {
namespace {

using test::fileBytes;
using test::texts;
using test::writeFile;

const QString kFile = QStringLiteral("favourites.json");
const QString kMarked = QStringLiteral("0123456789abcdef");
const QString kOther = QStringLiteral("fedcba9876543210");
const QString kNewStar = QStringLiteral("00000000000000aa");

// What is at a path, a link, a folder or a file, as text that tells them apart: the same text
// after a rename means the same thing was moved, bytes and all.
QByteArray whatIsAt(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) return "link to " + QFile::encodeName(info.symLinkTarget());
    if (info.isDir()) {
        QByteArray folder = "folder:";
        for (const QString& name : QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            folder += " " + name.toUtf8() + "=" + whatIsAt(path + QLatin1Char('/') + name);
        return folder;
    }
    return info.exists() ? "file " + fileBytes(path) : QByteArray("nothing");
}

// The ids the favourites file lists, as the service wrote it.
QStringList idsInFile(const QString& path) {
    QStringList ids;
    for (const QJsonValue id : QJsonDocument::fromJson(fileBytes(path)).object()[QStringLiteral("favourites")].toArray())
        ids += id.toString();
    return ids;
}

class FavouritesFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home_.isValid()); }

    QString path(const QString& name = kFile) const { return home_.filePath(name); }

    QTemporaryDir home_;
};

TEST_F(FavouritesFileTest, WhatCannotBeUsedIsKeptAsideBeforeAStarIsWritten) {
    struct Case {
        const char* what;
        std::function<void(const QDir& home)> make;  // what is there before the service reads it
        QStringList ids;   // what it reads
        QString keptAs;    // the name the file is kept under; none when empty
    };
    const auto file = [](const QByteArray& bytes) {
        return [bytes](const QDir& home) { writeFile(home.filePath(kFile), bytes); };
    };
    const QByteArray damaged = R"({"favourites": ["0123456789abcdef", "fedcba98)";
    const Case cases[] = {
        {"damaged JSON", file(damaged), {}, QStringLiteral("favourites.json.bad")},
        {"a JSON array", file(R"(["0123456789abcdef"])"), {}, QStringLiteral("favourites.json.bad")},
        {"an object without the list", file(R"({"favourites": "0123456789abcdef"})"), {}, QStringLiteral("favourites.json.bad")},
        // Latin-1, as an editor that does not know UTF-8 saves it.
        {"not UTF-8", file("{\"favourites\": [\"0123456789abcdef\"], \"not\": \"\xc7ocuk\"}"), {},
         QStringLiteral("favourites.json.bad")},
        // Good JSON, but more than the service ever writes: not read in whole.
        {"too big", file(R"({"favourites": ["0123456789abcdef"]})" + QByteArray(8 * 1024 * 1024, ' ')), {},
         QStringLiteral("favourites.json.bad")},
        {"an empty file", file({}), {}, {}},
        {"no file", [](const QDir&) {}, {}, {}},
        {"a folder",
         [](const QDir& home) {
             ASSERT_TRUE(home.mkpath(kFile));
             writeFile(home.filePath(kFile + QStringLiteral("/inside")), "the user's");
         },
         {}, QStringLiteral("favourites.json.bad")},
        {"an earlier copy kept",
         [damaged](const QDir& home) {
             writeFile(home.filePath(QStringLiteral("favourites.json.bad")), "an earlier list");
             writeFile(home.filePath(kFile), damaged);
         },
         {}, QStringLiteral("favourites.json.bad.1")},
        // A name taken by a link to nowhere is taken too: nothing is written through it.
        {"an earlier name taken by a dangling link",
         [damaged](const QDir& home) {
             ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("gone")), home.filePath(QStringLiteral("favourites.json.bad"))));
             writeFile(home.filePath(kFile), damaged);
         },
         {}, QStringLiteral("favourites.json.bad.1")},
        // Entries of another shape and repeats are left out; the list itself is good.
        {"ids of other shapes among good ones",
         file(R"({"favourites": ["0123456789abcdef", "../../etc", 7, "0123456789abcdef", "FEDCBA9876543210", "fedcba9876543210"]})"),
         {kMarked, kOther}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(home_.path()).removeRecursively() && QDir().mkpath(home_.path()));
        c.make(QDir(home_.path()));
        const QByteArray before = whatIsAt(path());
        QHash<QString, QByteArray> earlier;
        for (const QString& name : QDir(home_.path()).entryList({QStringLiteral("favourites.json.bad*")}, QDir::AllEntries | QDir::System))
            earlier.insert(name, whatIsAt(path(name)));

        Favourites favourites(path());
        EXPECT_EQ(texts(favourites.ids()), texts(c.ids));
        if (c.keptAs.isEmpty()) {
            EXPECT_TRUE(favourites.notices().isEmpty()) << texts(favourites.notices()).front();
            EXPECT_TRUE(QDir(home_.path()).entryList({QStringLiteral("*.bad*")}, QDir::AllEntries | QDir::System).isEmpty());
        } else {
            EXPECT_EQ(whatIsAt(path(c.keptAs)), before);
            ASSERT_EQ(favourites.notices().size(), 1);
            EXPECT_TRUE(favourites.notices().front().contains(c.keptAs)) << texts(favourites.notices()).front();
        }

        QString error;
        ASSERT_TRUE(favourites.set(kNewStar, true, &error)) << error.toStdString();
        EXPECT_EQ(texts(idsInFile(path())), texts(c.ids + QStringList{kNewStar}));
        if (!c.keptAs.isEmpty()) {
            EXPECT_EQ(whatIsAt(path(c.keptAs)), before);
        }
        for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) EXPECT_EQ(whatIsAt(path(it.key())), it.value()) << it.key().toStdString();
    }
}

// The file closed to its owner (mode 000) and, for this thread, root's power to read past that
// taken away: opening it fails as it does for a user after a wrong chmod, which a right one mends.
class ClosedToItsOwner {
public:
    explicit ClosedToItsOwner(QString path) : path_(std::move(path)) {
        EXPECT_TRUE(QFile::setPermissions(path_, {}));
        EXPECT_EQ(::syscall(SYS_capget, &header_, saved_), 0);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        EXPECT_EQ(::syscall(SYS_capset, &header_, lowered), 0);
    }
    ~ClosedToItsOwner() {
        EXPECT_EQ(::syscall(SYS_capset, &header_, saved_), 0);
        EXPECT_TRUE(QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner));
    }

private:
    QString path_;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

TEST_F(FavouritesFileTest, AFileThatCannotBeReadNowIsLeftAloneUntilItCan) {
    writeFile(path(), R"({"favourites": ["0123456789abcdef"]})");
    const QByteArray before = fileBytes(path());
    std::optional<ClosedToItsOwner> closed(std::in_place, path());
    Favourites favourites(path());
    EXPECT_TRUE(favourites.ids().isEmpty());
    ASSERT_EQ(favourites.notices().size(), 1);
    EXPECT_TRUE(favourites.notices().front().contains(kFile)) << texts(favourites.notices()).front();
    QString error;
    EXPECT_FALSE(favourites.set(kNewStar, true, &error));
    closed.reset();

    EXPECT_EQ(fileBytes(path()), before);
    EXPECT_EQ(QDir(home_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("favourites.json")});
    // Once it can be read, the next star goes beside what it holds.
    ASSERT_TRUE(favourites.set(kNewStar, true, &error)) << error.toStdString();
    EXPECT_EQ(texts(idsInFile(path())), texts({kMarked, kNewStar}));
    EXPECT_TRUE(favourites.notices().isEmpty());
}

TEST_F(FavouritesFileTest, AStarTakenBackLeavesTheFileAndTheLookups) {
    Favourites favourites(path());
    QString error;
    for (const QString& id : {kMarked, kOther, kMarked}) ASSERT_TRUE(favourites.set(id, true, &error)) << error.toStdString();
    ASSERT_TRUE(favourites.set(kMarked, false, &error)) << error.toStdString();
    EXPECT_FALSE(favourites.contains(kMarked));
    EXPECT_TRUE(favourites.contains(kOther));
    EXPECT_EQ(texts(idsInFile(path())), texts({kOther}));
    EXPECT_EQ(texts(Favourites(path()).ids()), texts({kOther}));
}

}  // namespace
}  // namespace lumeq::service
