#include "guide_worker.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include "log.h"
#include "source_notice.h"

namespace lumeq::service {

ProgramGuide readGuide(const GuideToRead& guide, const GuideWindow& window, const std::atomic_bool* stopRequested) {
    ProgramGuide read;
    if (!isWebAddress(guide.source) || QFileInfo::exists(guide.file)) {
        read = readGuideFile(guide.file, window, {}, stopRequested);
        if (!guide.fetchProblem.isEmpty())
            read.problems.prepend(guide.fetchProblem + QStringLiteral("; son alınan kopya gösteriliyor"));
    } else if (!guide.fetchProblem.isEmpty()) {
        read.problems += guide.fetchProblem;
    }
    read.source = sourceLabel(guide.source);
    return read;
}

// What one read shares between the two threads: the worker writes `read`, the asking thread
// takes it once the thread has ended; `stopRequested` goes the other way.
struct GuideWorker::Run {
    std::vector<GuideToRead> guides;
    GuideWindow window;
    std::atomic_bool stopRequested = false;
    std::vector<ProgramGuide> read;
};

GuideWorker::GuideWorker(std::function<void(std::vector<ProgramGuide>)> read, QObject* parent)
    : QObject(parent), read_(std::move(read)) {}

GuideWorker::~GuideWorker() {
    stop(0);
}

void GuideWorker::read(std::vector<GuideToRead> guides, GuideWindow window) {
    if (stopped_) return;
    if (thread_) waiting_.emplace(std::move(guides), window);
    else start(std::move(guides), window);
}

void GuideWorker::start(std::vector<GuideToRead> guides, GuideWindow window) {
    run_ = std::make_shared<Run>(std::move(guides), window);
    // The thread holds the run too: a thread left running at a stop still has its data.
    thread_ = QThread::create([run = run_] {
        for (const GuideToRead& guide : run->guides) {
            if (run->stopRequested) return;
            run->read.push_back(readGuide(guide, run->window, &run->stopRequested));
        }
    });
    // Emitted on the worker as it ends; queued to this object's thread.
    connect(thread_, &QThread::finished, this, &GuideWorker::finished);
    thread_->start();
}

void GuideWorker::finished() {
    // A thread that ended just as stop() came may have queued this before it was disconnected.
    if (!thread_) return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    const std::shared_ptr<Run> run = std::exchange(run_, nullptr);
    read_(std::move(run->read));
    if (waiting_) {
        auto [guides, window] = std::move(*waiting_);
        waiting_.reset();
        start(std::move(guides), window);
    }
}

void GuideWorker::stop(int waitMs) {
    stopped_ = true;
    waiting_.reset();
    if (!thread_) return;
    thread_->disconnect(this);
    run_->stopRequested = true;
    if (thread_->wait(QDeadlineTimer(waitMs))) {
        delete thread_;
        const auto stoppedInside = [](const ProgramGuide& guide) { return guide.problems.contains(kStoppedProblem); };
        if (run_->read.size() < run_->guides.size() || std::ranges::any_of(run_->read, stoppedInside))
            logLine(QStringLiteral("guide reading stopped before its end"));
    } else {
        // Destroying a running QThread would end the program there and then.
        logLine(QStringLiteral("guide reading still under way; left to the program's end"));
    }
    thread_ = nullptr;
    run_.reset();
}

}  // namespace lumeq::service
