#include "base/serial_worker.h"

#include <QDeadlineTimer>
#include <QThread>

#include "base/log.h"

namespace lumeq::service {

// What one run shares between the two threads: the worker writes `handover`, the asking thread
// takes it once the thread has ended; `stopRequested` goes the other way.
struct SerialWorker::Running {
    Run work;
    std::atomic_bool stopRequested = false;
    Handover handover;
};

SerialWorker::SerialWorker(QString what, QObject* parent) : QObject(parent), what_(std::move(what)) {}

SerialWorker::~SerialWorker() {
    stop(0);
}

void SerialWorker::run(Run work) {
    if (stopped_) return;
    if (thread_) waiting_ = std::move(work);
    else start(std::move(work));
}

void SerialWorker::start(Run work) {
    running_ = std::make_shared<Running>(std::move(work));
    // The thread holds the run too: a thread left running at a stop still has its data.
    thread_ = QThread::create([running = running_] { running->handover = running->work(running->stopRequested); });
    // Emitted on the worker as it ends; queued to this object's thread.
    connect(thread_, &QThread::finished, this, &SerialWorker::finished);
    thread_->start();
}

void SerialWorker::finished() {
    // A thread that ended just as stop() came may have queued this before it was disconnected.
    if (!thread_) return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    const std::shared_ptr<Running> running = std::exchange(running_, nullptr);
    if (running->handover) running->handover();
    if (waiting_) {
        Run next = std::move(*waiting_);
        waiting_.reset();
        start(std::move(next));
    }
}

void SerialWorker::stop(int waitMs) {
    stopped_ = true;
    waiting_.reset();
    if (!thread_) return;
    thread_->disconnect(this);
    running_->stopRequested = true;
    if (thread_->wait(QDeadlineTimer(waitMs))) {
        delete thread_;
        if (!running_->handover) logLine(QStringLiteral("%1 stopped before its end").arg(what_));
    } else {
        // Destroying a running QThread would end the program there and then.
        logLine(QStringLiteral("%1 still under way; left to the program's end").arg(what_));
    }
    thread_ = nullptr;
    running_.reset();
}

}  // namespace lumeq::service
