// OpenUrl through the desktop's real hand-over, with a stand-in xdg-open that
// writes down the arguments it was given. Its own program: the desktop looks the
// opener up once per run, on the first page opened, so PATH is set before that.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "about/open_url.h"

namespace lumeq {
namespace {

class OpenUrlOpener : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        ASSERT_TRUE(dir->isValid());
        // Each argument goes to a file of its own, byte for byte, and the count
        // last: the count's file tells that the opener has finished.
        QFile opener(dir->filePath("xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\n"
                     "n=0\n"
                     "for a in \"$@\"; do n=$((n+1)); printf '%s' \"$a\" > \"$LUMEQ_OPENER_RECORD/$n\"; done\n"
                     "printf '%s' \"$#\" > \"$LUMEQ_OPENER_RECORD/count.tmp\"\n"
                     "mv \"$LUMEQ_OPENER_RECORD/count.tmp\" \"$LUMEQ_OPENER_RECORD/count\"\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (dir->path() + ":" + qgetenv("PATH")).toUtf8());
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    static QTemporaryDir* dir;
};
QTemporaryDir* OpenUrlOpener::dir = nullptr;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The address reaches the opener as its one argument, the same address with
// only the escapes a web address needs, and no shell ever sees it: a command
// hidden in it would leave a marker file behind.
TEST_P(OpenUrlOpener, HandsTheAddressOverAsItsOnlyArgumentAndRunsNothing) {
    QTemporaryDir record(dir->filePath("record-XXXXXX"));
    ASSERT_TRUE(record.isValid());
    const QString marker = record.filePath("pwned");
    const QString address = QString::fromUtf8(GetParam()).arg(marker);
    qputenv("LUMEQ_OPENER_RECORD", record.path().toUtf8());

    OpenUrl(address);

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record.filePath("count")); }, 30000))
        << "the opener was never started";
    EXPECT_EQ(contentsOf(record.filePath("count")), "1");
    const QByteArray argument = contentsOf(record.filePath("1"));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(argument)), address) << argument.toStdString();
    EXPECT_EQ(QUrl::fromEncoded(argument, QUrl::StrictMode), QUrl(address));
    EXPECT_FALSE(QFile::exists(marker));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlOpener,
    testing::Values("http://127.0.0.1:8470/help/help.php",
                    "http://127.0.0.1:8470/a b c",
                    "http://127.0.0.1:8470/x\";touch %1;\"",
                    "http://127.0.0.1:8470/x';touch %1;'",
                    "http://127.0.0.1:8470/$(touch %1)",
                    "http://127.0.0.1:8470/`touch %1`",
                    "http://127.0.0.1:8470/x|touch %1&&touch %1>%1",
                    "http://127.0.0.1:8470/?q=$(touch %1)#`touch %1`",
                    "http://127.0.0.1:8470/a b;touch %1;$(touch %1)`touch %1`'\"#x"));

}  // namespace
}  // namespace lumeq
