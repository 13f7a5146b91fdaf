#pragma once
// When start-up makes the media engine. Making it loads libmpv, which holds the
// program's one thread for a few hundred milliseconds, and Chromium's browser side
// runs on that thread too: made while the list page loads, it holds the list back.
// So it is made only once both windows have painted, and then at once when there
// is no list page to wait for, else as soon as the wait for the list is over: its
// first load has ended (its panes show, or its failure layout), an address was
// sent to the engine's stand-in (a pick never waits for the list), or the list
// page has not answered by the latest.
#include <QTimer>
#include <chrono>
#include <functional>

#include "playback/late_media_player.h"

namespace lumeq {

class MediaEngineStart {
public:
    // make makes the engine and hands it to the stand-in `media`.
    MediaEngineStart(LateMediaPlayer& media, std::function<void()> make, std::chrono::milliseconds latest);

    // Both windows have painted; listLoads: the list page is loading from now on.
    void windowsPainted(bool listLoads);
    void listLoadEnded();

    bool made() const { return !make_; }

private:
    void waitOver();
    void makeIfDue();

    std::function<void()> make_;
    bool painted_ = false;
    bool waitOver_ = false;
    QTimer latest_;
};

}  // namespace lumeq
