// Guides read on a thread of their own: handed over on the asking thread, one read at a time
// with the last one asked for waiting its turn, nothing handed over after a stop. The guides
// are real files and FIFOs, so that the test decides when a read can end.
#include "file_helpers.h"
#include "guide_worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <limits>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumeq::service;
using namespace lumeq::service::test;

namespace {

const GuideWindow kWindow{0, std::numeric_limits<qint64>::max()};

QByteArray guideNaming(const QByteArray& channel) {
    return "<tv><channel id=\"" + channel + "\"><display-name>" + channel + "</display-name></channel></tv>";
}

// A FIFO the test writes a guide into once a reader has opened it.
class Fifo {
public:
    explicit Fifo(QString path) : path_(std::move(path)) {
        EXPECT_EQ(mkfifo(path_.toLocal8Bit().constData(), 0600), 0) << path_.toStdString();
    }
    ~Fifo() {
        if (writer_ >= 0) close(writer_);
    }
    const QString& path() const { return path_; }

    // Whether something holds it open for reading now (a non-blocking open for writing fails
    // with ENXIO when nothing does).
    bool hasReader() {
        if (writer_ < 0) writer_ = open(path_.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
        return writer_ >= 0;
    }

    bool waitForReader() {
        const QDeadlineTimer deadline(20000);
        while (!hasReader() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return writer_ >= 0;
    }

    // Writes the whole text and closes: the reader sees its end.
    void writeAndClose(const QByteArray& text) {
        ASSERT_GE(writer_, 0);
        fcntl(writer_, F_SETFL, fcntl(writer_, F_GETFL) & ~O_NONBLOCK);
        ASSERT_EQ(write(writer_, text.constData(), size_t(text.size())), text.size());
        close(writer_);
        writer_ = -1;
    }

private:
    QString path_;
    int writer_ = -1;
};

class GuideWorkerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    GuideToRead file(const QString& name) const { return {dir_.filePath(name), dir_.filePath(name), {}}; }

    // Until `count` reads have been handed over; false at the time-out.
    bool waitForReads(qsizetype count) {
        const QDeadlineTimer deadline(20000);
        while (handed_.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return handed_.size() >= count;
    }

    QTemporaryDir dir_;
    // Per read handed over: its guides' channel ids, "|"-joined.
    QStringList handed_;
    std::vector<bool> handedOnAskingThread_;
    GuideWorker worker_{[this](std::vector<ProgramGuide> guides) {
        handedOnAskingThread_.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        QStringList ids;
        for (const ProgramGuide& guide : guides)
            for (const GuideChannel& channel : guide.channels) ids += channel.id;
        handed_ += ids.join(QLatin1Char('|'));
    }};
};

TEST_F(GuideWorkerTest, ReadsElsewhereAndHandsOverHereOneReadAtATimeTheLastAskedWaiting) {
    Fifo first(dir_.filePath(QStringLiteral("bir.xml")));
    Fifo skipped(dir_.filePath(QStringLiteral("iki.xml")));
    writeFile(dir_.filePath(QStringLiteral("uc.xml")), guideNaming("uc"));
    writeFile(dir_.filePath(QStringLiteral("dort.xml")), guideNaming("dort"));

    // The first read waits on its FIFO while this thread goes on.
    worker_.read({file(QStringLiteral("bir.xml")), file(QStringLiteral("dort.xml"))}, kWindow);
    ASSERT_TRUE(first.waitForReader());
    // Asked for while it runs: only the last of these is read, after it.
    worker_.read({file(QStringLiteral("iki.xml"))}, kWindow);
    worker_.read({file(QStringLiteral("uc.xml"))}, kWindow);
    // Time in which a worker that read them at once would hand "uc" over first.
    QTest::qWait(200);
    EXPECT_TRUE(handed_.isEmpty());

    first.writeAndClose(guideNaming("bir"));
    ASSERT_TRUE(waitForReads(2));
    EXPECT_EQ(handed_, (QStringList{QStringLiteral("bir|dort"), QStringLiteral("uc")}));
    EXPECT_EQ(handedOnAskingThread_, (std::vector<bool>{true, true}));
    EXPECT_FALSE(skipped.hasReader());
}

TEST_F(GuideWorkerTest, AfterAStopNothingIsHandedOverNorRead) {
    Fifo first(dir_.filePath(QStringLiteral("bir.xml")));
    Fifo later(dir_.filePath(QStringLiteral("iki.xml")));
    worker_.read({file(QStringLiteral("bir.xml"))}, kWindow);
    ASSERT_TRUE(first.waitForReader());
    worker_.read({file(QStringLiteral("iki.xml"))}, kWindow);
    // The read ends at its text's end, which comes only now: the stop waits for it.
    const std::unique_ptr<QThread> ender(QThread::create([&] { first.writeAndClose(guideNaming("bir")); }));
    ender->start();
    worker_.stop(20000);
    ender->wait();
    worker_.read({file(QStringLiteral("iki.xml"))}, kWindow);
    QTest::qWait(200);
    EXPECT_TRUE(handed_.isEmpty());
    EXPECT_FALSE(later.hasReader());
}

}  // namespace
