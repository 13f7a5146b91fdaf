#pragma once
// Work that would hold the event loop for long (a guide of a hundred megabytes, a playlist of
// tens of thousands of entries, the list made of them) runs on a thread of its own, and what it
// made is taken on the thread that asked. One run at a time: a run asked for while one is under
// way waits for it, and a run asked for later still takes the waiting one's place, so only the
// last word counts.
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QThread;

namespace lumeq::service {

class SerialWorker : public QObject {
    Q_OBJECT
public:
    // What a run made, taken on this object's thread.
    using Handover = std::function<void()>;
    // A run, called on the worker's thread with the flag stop() sets, which it looks at now and
    // then. It touches no object of the asking thread's, and returns what that thread is to do
    // with its result, or nothing when it was stopped before its end.
    using Run = std::function<Handover(const std::atomic_bool& stopRequested)>;

    // what: what the runs do, for the log ("guide reading").
    explicit SerialWorker(QString what, QObject* parent = nullptr);
    ~SerialWorker() override;

    void run(Run work);
    // Stops a run under way (its flag) and waits for it, at most waitMs; nothing is handed over
    // nor run after this. A run still going then is left to the program's end rather than
    // waited for.
    void stop(int waitMs);

private:
    struct Running;
    void start(Run work);
    void finished();

    QString what_;
    std::shared_ptr<Running> running_;
    QThread* thread_ = nullptr;
    std::optional<Run> waiting_;
    bool stopped_ = false;
};

}  // namespace lumeq::service
