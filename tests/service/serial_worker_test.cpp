// Work on a thread of its own: what a run made is handed over on the asking thread, one run at a
// time with the last one asked for waiting its turn, and nothing is handed over nor run after a
// stop. The test holds a run where it likes with a gate the run waits at.
#include "base/serial_worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <memory>

using namespace lumeq::service;

namespace {

class SerialWorkerTest : public testing::Test {
protected:
    // A run named `name` that says it began, then waits for the gate when told to, and hands
    // its name over unless it was stopped meanwhile.
    SerialWorker::Run run(const QString& name, bool gated = false) {
        return [this, name, gated](const std::atomic_bool& stopRequested) -> SerialWorker::Handover {
            {
                const QMutexLocker locked(&ranMutex_);
                ran_ += name;
            }
            began_.release();
            if (gated) gate_.acquire();
            if (stopRequested) return {};
            return [this, name] {
                handed_ += name;
                handedOnAskingThread_.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
            };
        };
    }

    QStringList ran() {
        const QMutexLocker locked(&ranMutex_);
        return ran_;
    }

    // Until `count` runs have been handed over; false at the time-out.
    bool waitForHandovers(qsizetype count) {
        const QDeadlineTimer deadline(20000);
        while (handed_.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return handed_.size() >= count;
    }

    QMutex ranMutex_;
    QStringList ran_;
    QSemaphore began_;
    QSemaphore gate_;
    QStringList handed_;
    std::vector<bool> handedOnAskingThread_;
    SerialWorker worker_{QStringLiteral("test work")};
};

TEST_F(SerialWorkerTest, RunsElsewhereAndHandsOverHereOneRunAtATimeTheLastAskedWaiting) {
    worker_.run(run(QStringLiteral("bir"), true));
    ASSERT_TRUE(began_.tryAcquire(1, 20000));
    // Asked for while it runs: only the last of these runs, after it.
    worker_.run(run(QStringLiteral("iki")));
    worker_.run(run(QStringLiteral("uc")));
    // Time in which a worker that ran them at once would have begun "uc".
    QTest::qWait(200);
    EXPECT_EQ(ran(), QStringList{QStringLiteral("bir")});
    EXPECT_TRUE(handed_.isEmpty());

    gate_.release();
    ASSERT_TRUE(waitForHandovers(2));
    EXPECT_EQ(handed_, (QStringList{QStringLiteral("bir"), QStringLiteral("uc")}));
    EXPECT_EQ(ran(), (QStringList{QStringLiteral("bir"), QStringLiteral("uc")}));
    EXPECT_EQ(handedOnAskingThread_, (std::vector<bool>{true, true}));
}

TEST_F(SerialWorkerTest, AfterAStopNothingIsHandedOverNorRun) {
    worker_.run(run(QStringLiteral("bir"), true));
    ASSERT_TRUE(began_.tryAcquire(1, 20000));
    worker_.run(run(QStringLiteral("iki")));
    // The run ends only once the gate opens, which comes only now: the stop waits for it.
    const std::unique_ptr<QThread> opener(QThread::create([&] { gate_.release(); }));
    opener->start();
    worker_.stop(20000);
    opener->wait();
    worker_.run(run(QStringLiteral("uc")));
    QTest::qWait(200);
    EXPECT_TRUE(handed_.isEmpty());
    EXPECT_EQ(ran(), QStringList{QStringLiteral("bir")});
}

}  // namespace
