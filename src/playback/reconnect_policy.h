#pragma once
// How long the engine waits on a stream before it calls it dead, and how it
// tries again when a live stream drops.
#include <chrono>
#include <vector>

namespace lumeq {

struct ReconnectPolicy {
    // An open that has not started playing by then has failed: as long as
    // libmpv's network timeout, which ends a server that sends nothing, but
    // also for the servers that keep sending without ever giving anything
    // playable (a byte now and then, noise), where libmpv would wait for good.
    std::chrono::milliseconds openLimit{15000};
    // A live stream that has been buffering this long without playing a frame
    // is taken as dropped. libmpv resumes after about a second of stream, so a
    // slow but living stream never buffers this long; a dead connection would
    // otherwise hang until libmpv's network timeout ends it.
    std::chrono::milliseconds stallLimit{10000};
    // The waits before each reopening of a dropped live stream: a restarting
    // server or a short network outage is bridged in about a quarter minute,
    // after which the viewer sees the failure and may press play.
    std::vector<std::chrono::milliseconds> retryDelays{std::chrono::seconds(1), std::chrono::seconds(2),
                                                       std::chrono::seconds(4), std::chrono::seconds(8)};
};

}  // namespace lumeq
