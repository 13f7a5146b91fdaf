// OpenUrl through the desktop's real hand-over, with a stand-in xdg-open. Its
// own program: the desktop looks the opener up once per run.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "about/open_url.h"

namespace lumeq {
namespace {

// The desktop's real hand-over, with a stand-in xdg-open that writes down its
// arguments: one argument, the address, and no shell to run anything in it.
TEST(OpenUrlOpener, StartsTheDesktopOpenerWithTheAddressAsItsOnlyArgument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath("arguments");
    const QString pwned = dir.filePath("pwned");
    QFile opener(dir.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$LUMEQ_OPENER_RECORD.tmp\"\n"
                 "mv \"$LUMEQ_OPENER_RECORD.tmp\" \"$LUMEQ_OPENER_RECORD\"\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("LUMEQ_OPENER_RECORD", record.toUtf8());
    // The opener is looked up once per run, on the first page opened without a
    // handler: this is that first one.
    qputenv("PATH", (dir.path() + ":" + qgetenv("PATH")).toUtf8());

    const QString address = QStringLiteral("http://127.0.0.1:8470/a b;touch %1;$(touch %1)`touch %1`'\"#x").arg(pwned);
    OpenUrl(address);

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 30000));
    QFile written(record);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(QUrl::fromEncoded(lines[1]), QUrl(address));
    EXPECT_FALSE(QFile::exists(pwned));
}

}  // namespace
}  // namespace lumeq
