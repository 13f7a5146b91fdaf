/*
 * Turns the engine's track list into a flat list of menu items with a fixed shape: a sound heading
 * and its tracks, or a disabled "Yok" row, then a subtitle heading, its tracks and a closing
 * "Kapalı" choice. choose hands a picked choice back to the engine.
 */
#include "player/track_menu.h"

#include <algorithm>

namespace lumeq {

namespace {

// The stream's own words: its title, with its language tag after it.
QString labelOf(const MediaTrack& t) {
    const QString language = QString::fromStdString(t.language);
    const QString title = QString::fromStdString(t.title);
    if (!title.isEmpty() && !language.isEmpty()) return title + QStringLiteral(" (") + language + QLatin1Char(')');
    // Only one of the two is set, so joining them keeps the one present: title "English" alone
    // gives "English". With neither, the id gives "Parça 7" for id 7.
    if (!title.isEmpty() || !language.isEmpty()) return title + language;
    return QStringLiteral("Parça %1").arg(t.id);
}

void addChoices(std::vector<TrackMenuItem>& items, const std::vector<MediaTrack>& tracks, MediaTrack::Kind kind) {
    for (const MediaTrack& t : tracks)
        if (t.kind == kind) items.push_back({TrackMenuItem::Role::Choice, labelOf(t), t.chosen, kind, t.id});
}

}  // namespace

std::vector<TrackMenuItem> trackMenu(const std::vector<MediaTrack>& tracks) {
    using Role = TrackMenuItem::Role;
    using Kind = MediaTrack::Kind;
    std::vector<TrackMenuItem> items{{Role::Heading, QStringLiteral("Ses")}};
    addChoices(items, tracks, Kind::Sound);
    // Only the heading is in the list when no sound track was added.
    if (items.size() == 1) items.push_back({Role::Nothing, QStringLiteral("Yok")});
    items.push_back({Role::Heading, QStringLiteral("Altyazı")});
    addChoices(items, tracks, Kind::Subtitle);
    const bool subtitleShown =
        std::any_of(tracks.begin(), tracks.end(), [](const MediaTrack& t) { return t.kind == Kind::Subtitle && t.chosen; });
    items.push_back({Role::Choice, QStringLiteral("Kapalı"), !subtitleShown, Kind::Subtitle, std::nullopt});
    return items;
}

void choose(MediaPlayer& media, const TrackMenuItem& item) {
    if (item.role == TrackMenuItem::Role::Choice) media.chooseTrack(item.kind, item.id);
}

}  // namespace lumeq
