/*
 * Small file and text helpers shared by the tests; each reports failures through gtest EXPECT
 * checks and goes on, returning whatever was read or produced. gzipped pipes bytes through the
 * system gzip, -n keeping name and time out of the output so it stays the same.
 */
#include "file_helpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace lumeq::service::test {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
}

QByteArray gzipped(const QByteArray& bytes) {
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    EXPECT_TRUE(gzip.waitForStarted());
    gzip.write(bytes);
    gzip.closeWriteChannel();
    EXPECT_TRUE(gzip.waitForFinished());
    EXPECT_EQ(gzip.exitCode(), 0);
    return gzip.readAllStandardOutput();
}

std::vector<std::string> texts(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& text : list) out.push_back(text.toStdString());
    return out;
}

}  // namespace lumeq::service::test
