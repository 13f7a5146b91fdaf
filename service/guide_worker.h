#pragma once
// Guides are read on a thread of their own, so that the service keeps answering while a guide
// of a hundred megabytes goes by; the guides read come back on the thread that asked. A read
// asked for while one runs waits for it and then reads what was asked last: never two at once.
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "xmltv_guide.h"

class QThread;

namespace lumeq::service {

// One guide to read, as known on the asking thread: the worker touches no object of that one.
struct GuideToRead {
    QString source;        // the path or address as given
    QString file;          // where it lies: the path, or the cached copy of an address
    QString fetchProblem;  // why the last fetch of an address failed, or empty
};

// What readGuides gives for one guide: the file read (the last good copy of an address whose
// fetch failed, saying so), or only the fetch's problem when no copy exists yet.
ProgramGuide readGuide(const GuideToRead& guide, const GuideWindow& window, const std::atomic_bool* stopRequested);

class GuideWorker : public QObject {
    Q_OBJECT
public:
    // read: called on this object's thread with the guides of each read that ran to its end,
    // in the order asked.
    explicit GuideWorker(std::function<void(std::vector<ProgramGuide>)> read, QObject* parent = nullptr);
    ~GuideWorker() override;

    void read(std::vector<GuideToRead> guides, GuideWindow window);
    // Stops a read under way at its next programme and waits for it, at most waitMs; nothing
    // is handed over nor read after this. A read still running then is left to the program's
    // end rather than waited for.
    void stop(int waitMs);

private:
    struct Run;
    void start(std::vector<GuideToRead> guides, GuideWindow window);
    void finished();

    std::function<void(std::vector<ProgramGuide>)> read_;
    std::shared_ptr<Run> run_;
    QThread* thread_ = nullptr;
    std::optional<std::pair<std::vector<GuideToRead>, GuideWindow>> waiting_;
    bool stopped_ = false;
};

}  // namespace lumeq::service
