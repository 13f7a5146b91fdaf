#pragma once
// A sound or subtitle track of what the engine has open, as the stream names it.
#include <cstdint>
#include <string>

namespace lumeq {

struct MediaTrack {
    enum class Kind { Sound, Subtitle };

    Kind kind = Kind::Sound;
    int64_t id = 0;         // the engine's number for it, one series per kind
    std::string language;   // the stream's tag ("tur", "en-US"); may be empty
    std::string title;      // may be empty
    bool chosen = false;    // heard, or shown, now
    bool standard = false;  // the stream marks it as its default
    bool forced = false;    // the stream asks for it to be shown whatever the viewer's language
    bool operator==(const MediaTrack&) const = default;
};

}  // namespace lumeq
