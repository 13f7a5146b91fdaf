#pragma once
// libmpv opened on a thread of its own. The dynamic loader takes a few hundred
// milliseconds over libmpv and the libraries it needs; meanwhile the UI thread
// goes on painting (the list's panes, just shown) and answering clicks.
#include <QThread>
#include <functional>
#include <memory>

namespace lumeq {

class LibmpvOpening {
public:
    // Starts opening; `ended` then runs on the thread that made this object,
    // whether libmpv opened or not (mpv_create tells which), unless this object
    // is gone by then.
    explicit LibmpvOpening(std::function<void()> ended);
    // Waits for the opening to end.
    ~LibmpvOpening();
    LibmpvOpening(const LibmpvOpening&) = delete;
    LibmpvOpening& operator=(const LibmpvOpening&) = delete;

private:
    std::unique_ptr<QThread> thread_;
};

}  // namespace lumeq
