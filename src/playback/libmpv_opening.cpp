#include "playback/libmpv_opening.h"

#include "playback/libmpv_library.h"

namespace lumeq {

LibmpvOpening::LibmpvOpening(std::function<void()> ended) : thread_(QThread::create([] { libmpv::open(); })) {
    // The thread object lives on this thread: its end is told here, queued.
    QObject::connect(thread_.get(), &QThread::finished, thread_.get(), std::move(ended));
    thread_->start();
}

LibmpvOpening::~LibmpvOpening() { thread_->wait(); }

}  // namespace lumeq
