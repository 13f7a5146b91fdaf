#pragma once
// What the video area shows for the engine's state: the picture libmpv draws, a
// calm picture for a stream of sound alone, or black; and a short message over
// it while a stream opens, buffers or is reconnected, or after it could not be
// opened; and the player's notice (the channel switched to) at the top.
#include <string>

namespace lumeq {

enum class Backdrop { Black, Video, Sound };

struct VideoScene {
    Backdrop backdrop = Backdrop::Black;
    std::string message;  // UTF-8; empty for none
    std::string station;  // named on the sound picture; empty on the others
    std::string notice;   // the player's own short text at the top; empty for none
    bool operator==(const VideoScene&) const = default;
};

// hasVideo: the open stream has a picture of its own. station: what the open
// stream is called.
VideoScene sceneFor(int playState, bool failed, bool hasVideo, const std::string& station);

}  // namespace lumeq
