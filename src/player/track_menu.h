#pragma once
// What the video area's right-click menu holds: "Ses" and the stream's sound
// tracks, "Altyazı" and its subtitle tracks and "Kapalı", the chosen ones marked.
#include <QString>
#include <optional>
#include <vector>

#include "playback/media_player.h"

namespace lumeq {

struct TrackMenuItem {
    enum class Role { Heading, Choice, Nothing };  // Nothing: the stream has no sound track

    Role role = Role::Choice;
    QString text;
    bool marked = false;
    MediaTrack::Kind kind = MediaTrack::Kind::Sound;
    std::optional<int64_t> id;  // a subtitle choice without one is "Kapalı"
    bool operator==(const TrackMenuItem&) const = default;
};

std::vector<TrackMenuItem> trackMenu(const std::vector<MediaTrack>& tracks);

// A choice's track to the engine; headings choose nothing.
void choose(MediaPlayer& media, const TrackMenuItem& item);

}  // namespace lumeq
