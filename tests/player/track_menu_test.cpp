// What the tracks menu lists and marks for the engine's tracks, and what a
// choice asks of the engine, against the fake engine.
#include <gtest/gtest.h>

#include "player/track_menu.h"
#include "support/fake_media_player.h"

namespace lumeq {
namespace {

using Kind = MediaTrack::Kind;
using Role = TrackMenuItem::Role;

// The menu as one line: headings in brackets, marked choices with a star.
std::string shown(const std::vector<TrackMenuItem>& items) {
    std::string text;
    for (const TrackMenuItem& item : items) {
        const std::string words = item.text.toStdString();
        // The text is empty only before the first item, so no separator leads the line.
        text += (text.empty() ? "" : " | ") +
                (item.role == Role::Heading ? "[" + words + "]" : (item.marked ? "*" : "") + words);
    }
    return text;
}

// A case holds the tracks the fake engine reports and the menu line expected for them.
struct MenuCase {
    const char* title;
    std::vector<MediaTrack> tracks;
    std::string menu;
};

class TrackMenuListTest : public testing::TestWithParam<MenuCase> {};

TEST_P(TrackMenuListTest, ListsTheTracksAndMarksTheChosenOnes) {
    test::FakeMediaPlayer media;
    media.setTracks(GetParam().tracks);
    EXPECT_EQ(shown(trackMenu(media.tracks())), GetParam().menu);
}

// The cases show the naming rules: a title with its language in parentheses, a language alone, or
// "Parça" and the id when both are empty. "Yok" stands in for missing sound tracks, and "Kapalı"
// always closes the subtitles, starred when no subtitle is chosen.
INSTANTIATE_TEST_SUITE_P(
    Menus, TrackMenuListTest,
    testing::Values(
        MenuCase{"nothing open", {}, "[Ses] | Yok | [Altyazı] | *Kapalı"},
        MenuCase{"two sounds, a subtitle shown",
                 {{Kind::Sound, 1, "tur", "Türkçe", true}, {Kind::Sound, 2, "eng", "English"},
                  {Kind::Subtitle, 1, "tur", "Türkçe altyazı", true}},
                 "[Ses] | *Türkçe (tur) | English (eng) | [Altyazı] | *Türkçe altyazı (tur) | Kapalı"},
        MenuCase{"subtitles off", {{Kind::Sound, 1, "", "", true}, {Kind::Subtitle, 3, "eng", ""}},
                 "[Ses] | *Parça 1 | [Altyazı] | eng | *Kapalı"},
        MenuCase{"a title alone", {{Kind::Sound, 4, "", "Orijinal ses"}},
                 "[Ses] | Orijinal ses | [Altyazı] | *Kapalı"}));

// A choice reaches the engine by track id, such as "sound 2" for the English track, and "Kapalı"
// becomes "subtitle none". The fake then reports the new choice, so the next menu moves both
// marks.
TEST(TrackMenuChoice, AChoiceGoesToTheEngineAndIsMarkedNextTime) {
    test::FakeMediaPlayer media;
    media.setTracks({{Kind::Sound, 1, "tur", "", true}, {Kind::Sound, 2, "eng", ""},
                     {Kind::Subtitle, 5, "tur", "", true}});
    // Headings are passed to choose on purpose, and the two "tur" choices are skipped, so exactly
    // two engine calls are expected.
    for (const TrackMenuItem& item : trackMenu(media.tracks()))
        if (item.text == "eng" || item.text == "Kapalı" || item.role != Role::Choice) choose(media, item);
    EXPECT_EQ(media.calls, (std::vector<std::string>{"sound 2", "subtitle none"})) << "headings choose nothing";
    EXPECT_EQ(shown(trackMenu(media.tracks())), "[Ses] | tur | *eng | [Altyazı] | tur | *Kapalı");
}

}  // namespace
}  // namespace lumeq
