#pragma once
// When start-up makes the media engine. Making it loads libmpv, which takes the
// dynamic loader a few hundred milliseconds, and Chromium's browser side runs on
// the program's one UI thread: made while the list page loads, it holds the list
// back. So it is made only once both windows have painted, and then at once when
// there is no list page to wait for, else as soon as the wait for the list is
// over: its first load has ended (its panes show, or its failure layout) and the
// panes have had a moment to paint, an address was sent to the engine's stand-in
// (a pick never waits for the list), or the list page has not answered by the latest.
#include <QTimer>
#include <chrono>
#include <functional>

#include "playback/late_media_player.h"

namespace lumeq {

class MediaEngineStart {
public:
    struct Waits {
        // From the list's load end: the panes' first frames come within about
        // 150 ms of their showing on a small machine.
        std::chrono::milliseconds paint = std::chrono::milliseconds(200);
        // From the windows' paint, for a list page that never answers.
        std::chrono::milliseconds latest = std::chrono::seconds(5);
    };

    // make makes the engine and hands it to the stand-in `media`.
    MediaEngineStart(LateMediaPlayer& media, std::function<void()> make, Waits waits);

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
    QTimer paint_;
    QTimer latest_;
};

}  // namespace lumeq
