// The real engine with a stream of two sound tracks and two subtitle tracks,
// made with ffmpeg and served on loopback: what it lists, a choice, and the
// track it starts with in the locale the test runs in. The ctest entries set
// the locale and, in LUMEQ_EXPECTED_SOUND, the language it should start with.
#include <gtest/gtest.h>

#include <QColor>
#include <memory>
#include <optional>

#include "engine_world.h"
#include "support/loopback_http_server.h"
#include "support/test_streams.h"

namespace lumeq::test {
namespace {

using Kind = MediaTrack::Kind;

class Tracks : public testing::Test {
protected:
    static void SetUpTestSuite() {
        streams_ = std::make_unique<TestStreams>();
        if (!streams_->makeTracksClip("iki-dil.mkv", 120, QColor(0x30, 0x40, 0xd0))) return;
        server_ = std::make_unique<LoopbackHttpServer>(streams_->root());
    }
    static void TearDownTestSuite() {
        server_.reset();
        streams_.reset();
    }

    // Opens the stream and waits for its four tracks.
    bool open() {
        if (!server_) {
            ADD_FAILURE() << "no stream: " << streams_->error().toStdString();
            return false;
        }
        player->setUrl(server_->url("iki-dil.mkv"));
        return player.reaches(Playing) && waitUntil([&] { return player->tracks().size() == 4; });
    }

    // libmpv's answers to what was asked, and its reports after them, have come.
    static void settle() {
        waitUntil([] { return false; }, std::chrono::milliseconds(1500));
    }

    std::optional<MediaTrack> chosen(Kind kind) {
        for (const MediaTrack& t : player->tracks())
            if (t.kind == kind && t.chosen) return t;
        return std::nullopt;
    }

    ShownPlayer player;

private:
    static inline std::unique_ptr<TestStreams> streams_;
    static inline std::unique_ptr<LoopbackHttpServer> server_;
};

TEST_F(Tracks, ListsTheTracksAndPlaysTheOneChosen) {
    ASSERT_TRUE(open());
    settle();
    const std::vector<MediaTrack> tracks = player->tracks();
    ASSERT_EQ(tracks.size(), 4u);
    struct Expected {
        Kind kind;
        const char* language;
        const char* title;
        bool standard, forced;
    } const expected[] = {{Kind::Sound, "tur", "Türkçe", false, false},
                          {Kind::Sound, "eng", "English", true, false},
                          {Kind::Subtitle, "tur", "Türkçe altyazı", true, false},
                          {Kind::Subtitle, "eng", "Yabancı sözler", false, true}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(tracks[i].kind, expected[i].kind);
        EXPECT_EQ(tracks[i].language, expected[i].language);
        EXPECT_EQ(tracks[i].title, expected[i].title);
        EXPECT_EQ(tracks[i].standard, expected[i].standard);
        EXPECT_EQ(tracks[i].forced, expected[i].forced);
    }
    const std::optional<MediaTrack> sound = chosen(Kind::Sound);
    ASSERT_TRUE(sound);
    const std::string before = sound->language;
    const int64_t other = tracks[before == "tur" ? 1 : 0].id;

    player->chooseTrack(Kind::Sound, other);
    ASSERT_TRUE(chosen(Kind::Sound));
    EXPECT_EQ(chosen(Kind::Sound)->id, other) << "a read right after the choice sees it";
    settle();
    // A change of the subtitles makes libmpv report its tracks anew, the sound's as it plays it.
    player->chooseTrack(Kind::Subtitle, std::nullopt);
    settle();
    ASSERT_TRUE(chosen(Kind::Sound));
    EXPECT_EQ(chosen(Kind::Sound)->id, other) << "libmpv still plays the " << before << " track";
    EXPECT_FALSE(chosen(Kind::Subtitle));

    player->chooseTrack(Kind::Subtitle, tracks[2].id);
    settle();
    player->chooseTrack(Kind::Sound, sound->id);
    settle();
    ASSERT_TRUE(chosen(Kind::Subtitle));
    EXPECT_EQ(chosen(Kind::Subtitle)->title, "Türkçe altyazı");
}

TEST_F(Tracks, StartsInTheLocalesLanguageWithTheForcedSubtitleAlone) {
    const std::string expected = qEnvironmentVariable("LUMEQ_EXPECTED_SOUND").toStdString();
    if (expected.empty()) GTEST_SKIP() << "run by its ctest entries, which set the locale";
    ASSERT_TRUE(open());
    settle();
    ASSERT_TRUE(chosen(Kind::Sound));
    EXPECT_EQ(chosen(Kind::Sound)->language, expected) << "locale " << QLocale::system().name().toStdString();
    ASSERT_TRUE(chosen(Kind::Subtitle)) << "the forced subtitle shows";
    EXPECT_TRUE(chosen(Kind::Subtitle)->forced) << "the default one does not";
}

}  // namespace
}  // namespace lumeq::test
