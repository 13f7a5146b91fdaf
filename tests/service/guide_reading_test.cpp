// The real service reading a guide of tens of megabytes, written here, with the channel the
// playlist names at its very end: the service answers while it reads, shows now and next once
// it has read, and a SIGTERM in the middle of the read ends it at once, as usual.
#include "file_helpers.h"
#include "running_service.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include "raw_http.h"

namespace lumeq::service {

namespace {

// Formats seconds since the epoch as an XMLTV UTC timestamp, for example 0 gives "19700101000000
// +0000".
QByteArray xmltvTime(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + " +0000";
}

// Each programme carries a title and a Turkish description and ends with a newline, so the filler
// weighs more per element.
QByteArray programme(const QByteArray& channel, qint64 start, qint64 stop, const QByteArray& title) {
    return "<programme channel=\"" + channel + "\" start=\"" + xmltvTime(start) + "\" stop=\"" + xmltvTime(stop) +
           "\"><title lang=\"tr\">" + title + "</title><desc>Bir gün önceki yayın, rehberde yer tutar.</desc></programme>\n";
}

// About `megabytes` of programmes from a week ago, then the news channel's now and next.
void writeBigGuide(const QString& path, int megabytes, qint64 now) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n"
               "<channel id=\"haber.tr\"><display-name>Haber</display-name></channel>\n");
    // The filler sits a week back, so none of it is now or next at the time the tests run.
    const qint64 weekAgo = now - 7 * 24 * 3600;
    QByteArray chunk;
    // One chunk of 1000 one-minute programmes spread over 50 filler channel ids (i % 50) is built
    // once and then written again and again.
    for (int i = 0; i < 1000; ++i)
        chunk += programme("dolgu" + QByteArray::number(i % 50) + ".tr", weekAgo + i * 60, weekAgo + i * 60 + 60, "Eski yayın");
    // Whole chunks are written until the count reaches the requested mebibytes, so the file ends
    // at the first chunk boundary at or past 40 MiB. A failed write returns from the function at
    // once.
    for (qint64 written = 0; written < qint64(megabytes) * 1024 * 1024; written += chunk.size())
        ASSERT_EQ(file.write(chunk), chunk.size());
    // The news channel's two programmes come only after all the filler, so they are known only
    // once the whole file is read. The first one runs from ten minutes ago to twenty minutes
    // ahead, and the second one follows it.
    file.write(programme("haber.tr", now - 600, now + 1200, "Sabah Haberleri"));
    file.write(programme("haber.tr", now + 1200, now + 4800, "Öğle Bülteni"));
    file.write("</tv>\n");
}

// The titles the list shows for the news channel; empty before its guide is read.
QStringList newsTitles(const RunningService& service) {
    const RawResponse answer = rawGet(service.ports().web, "/livetv/list1.json");
    EXPECT_EQ(answer.status, 200);
    QStringList titles;
    // Walks groups, then channels, and keeps the channel named "Haber" from the playlist. From
    // each of its guide entries it takes element 2 as the title.
    for (const QJsonValue group : QJsonDocument::fromJson(answer.body)[QStringLiteral("groups")].toArray())
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray())
            if (channel[QStringLiteral("name")].toString() == QStringLiteral("Haber"))
                for (const QJsonValue shown : channel[QStringLiteral("guide")].toArray()) titles += shown[2].toString();
    return titles;
}

class GuideReading : public testing::Test {
protected:
    // Both files are written once for the whole suite, so the 40 MiB guide is generated once. The
    // directory is held by a static pointer and deleted in TearDownTestSuite, which removes it.
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        ASSERT_TRUE(home_->isValid());
        // The playlist's tvg-id "haber.tr" is the id the guide's only channel element declares.
        test::writeFile(home_->filePath(QStringLiteral("liste.m3u")),
                        "#EXTM3U\n#EXTINF:-1 tvg-id=\"haber.tr\",Haber\nhttp://127.0.0.1:9/haber.m3u8\n");
        writeBigGuide(home_->filePath(QStringLiteral("buyuk.xml")), 40, QDateTime::currentSecsSinceEpoch());
    }
    static void TearDownTestSuite() {
        delete home_;
        home_ = nullptr;
    }

    void startService() {
        service_ = std::make_unique<RunningService>(QStringList{QStringLiteral("--playlist"), home_->filePath(QStringLiteral("liste.m3u")),
                                                                QStringLiteral("--epg"), home_->filePath(QStringLiteral("buyuk.xml"))});
        // Waits only for the read to begin, so each test acts while the 40 MiB read is still under
        // way.
        ASSERT_TRUE(service_->waitForLog(QStringLiteral("reading guides: buyuk.xml"), 20000)) << service_->log().toStdString();
    }

    static QTemporaryDir* home_;
    std::unique_ptr<RunningService> service_;
};

QTemporaryDir* GuideReading::home_ = nullptr;

TEST_F(GuideReading, TheListIsAnsweredWhileTheGuideIsReadAndShowsNowAndNextOnceItIsRead) {
    startService();
    EXPECT_EQ(newsTitles(*service_), QStringList{});
    // The answer came before the read's end was logged.
    const QString log = service_->log();
    EXPECT_FALSE(log.contains(QStringLiteral("guide buyuk.xml:"))) << log.toStdString();

    // Up to two minutes for the whole read. Only haber.tr is declared as a channel, hence the
    // count of 1.
    ASSERT_TRUE(service_->waitForLog(QStringLiteral("guide buyuk.xml: 1 channels"), 120000)) << service_->log().toStdString();
    QStringList titles;
    const QDeadlineTimer deadline(20000);
    while ((titles = newsTitles(*service_)).isEmpty() && !deadline.hasExpired()) QTest::qWait(100);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Sabah Haberleri"), QStringLiteral("Öğle Bülteni")}));
}

TEST_F(GuideReading, SigtermDuringTheReadEndsTheServiceAsUsual) {
    startService();
    // The signal comes right after the read began, so the stop lands in the middle of the read.
    ASSERT_EQ(service_->stopWith(SIGTERM), 0);
    const QString log = service_->log();
    const qsizetype stopping = log.indexOf(QStringLiteral("stopping (signal 15)"));
    const qsizetype readStopped = log.indexOf(QStringLiteral("guide reading stopped before its end"));
    EXPECT_GE(stopping, 0) << log.toStdString();
    EXPECT_GT(readStopped, stopping) << log.toStdString();
    // The trailing newline matches only a line ending in " stopped", so the read's own "stopped
    // before its end" message is not matched here.
    EXPECT_GT(log.lastIndexOf(QStringLiteral(" stopped\n")), readStopped) << log.toStdString();
    // No completion line means the read never ran to its end.
    EXPECT_FALSE(log.contains(QStringLiteral("guide buyuk.xml:"))) << log.toStdString();
}

}  // namespace

}  // namespace lumeq::service
