#include "playback/track_start.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace lumeq {

namespace {

constexpr std::size_t kNoMatch = std::numeric_limits<std::size_t>::max();

void addOnce(std::vector<std::string>& list, const QString& code) {
    const std::string c = code.toLower().toStdString();
    if (!c.empty() && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void addCodes(std::vector<std::string>& list, QLocale::Language language) {
    if (language == QLocale::AnyLanguage || language == QLocale::C) return;
    for (const QLocale::LanguageCodeTypes type : {QLocale::ISO639Part1, QLocale::ISO639Part2T, QLocale::ISO639Part2B})
        addOnce(list, QLocale::languageToCode(language, type));
}

// The language part of a tag, lower case: "en-US" and "EN_us" are "en".
std::string primary(const std::string& tag) {
    std::string p = tag.substr(0, tag.find_first_of("-_"));
    std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return std::tolower(c); });
    return p;
}

std::size_t rankOf(const MediaTrack& track, const std::vector<std::string>& languages) {
    const auto found = std::find(languages.begin(), languages.end(), primary(track.language));
    return found == languages.end() ? kNoMatch : static_cast<std::size_t>(found - languages.begin());
}

// The tracks of the kind (forced ones alone if asked) of the best language among
// them, or all of them when none is of a language looked for.
struct Candidates {
    std::vector<const MediaTrack*> tracks;
    bool matched = false;  // of a language looked for
};

Candidates candidatesOf(const std::vector<MediaTrack>& tracks, MediaTrack::Kind kind,
                        const std::vector<std::string>& languages, bool forcedOnly) {
    Candidates best;
    std::size_t bestRank = kNoMatch;
    for (const MediaTrack& t : tracks) {
        if (t.kind != kind || (forcedOnly && !t.forced)) continue;
        const std::size_t rank = rankOf(t, languages);
        if (rank < bestRank) {
            best.tracks.clear();
            bestRank = rank;
        }
        if (rank == bestRank) best.tracks.push_back(&t);
    }
    best.matched = bestRank != kNoMatch;
    return best;
}

std::optional<int64_t> first(const std::vector<const MediaTrack*>& tracks, bool MediaTrack::*flag) {
    const auto found = std::find_if(tracks.begin(), tracks.end(), [&](const MediaTrack* t) { return t->*flag; });
    return found == tracks.end() ? std::nullopt : std::optional<int64_t>((*found)->id);
}

// Of a language looked for: the chosen one stays, else the default. Of none: the
// stream's default.
std::optional<int64_t> pick(const Candidates& c) {
    if (c.tracks.empty()) return std::nullopt;
    bool MediaTrack::*const order[2] = {c.matched ? &MediaTrack::chosen : &MediaTrack::standard,
                                         c.matched ? &MediaTrack::standard : &MediaTrack::chosen};
    for (bool MediaTrack::*flag : order)
        if (const auto id = first(c.tracks, flag)) return id;
    return c.tracks.front()->id;
}

}  // namespace

std::vector<std::string> preferredLanguages(const QStringList& uiLanguages) {
    std::vector<std::string> list;
    for (const QString& name : uiLanguages) addCodes(list, QLocale(name).language());
    addCodes(list, QLocale::Turkish);
    return list;
}

StartChoice startChoice(const std::vector<MediaTrack>& tracks, const std::vector<std::string>& languages) {
    return {pick(candidatesOf(tracks, MediaTrack::Kind::Sound, languages, false)),
            pick(candidatesOf(tracks, MediaTrack::Kind::Subtitle, languages, true))};
}

}  // namespace lumeq
