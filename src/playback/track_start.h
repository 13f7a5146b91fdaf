#pragma once
// Which tracks a stream starts with. Sound: the first of the viewer's languages
// the stream has, else Turkish, else the stream's default. Subtitles: none,
// unless the stream forces one.
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "playback/media_track.h"

namespace lumeq {

// The languages to look for, best first, lower case, each in its two- and
// three-letter codes as streams tag them ("en", "eng"): those of the locale's
// languages (QLocale::uiLanguages, which follows LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG), then Turkish.
std::vector<std::string> preferredLanguages(const QStringList& uiLanguages);

struct StartChoice {
    std::optional<int64_t> sound;     // none when the stream has no sound track
    std::optional<int64_t> subtitle;  // none: no subtitles
};

// Among tracks of the best language found, the one already chosen stays (an
// engine may have picked it by the stream's bit rate), else the stream's
// default, else the first. Of none of those languages: the stream's default.
StartChoice startChoice(const std::vector<MediaTrack>& tracks, const std::vector<std::string>& languages);

}  // namespace lumeq
