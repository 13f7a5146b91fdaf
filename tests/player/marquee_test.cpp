// The now-playing title line, driven tick by tick over a fake engine.
#include <gtest/gtest.h>

#include "player_fixture.h"

namespace lumeq::test {
namespace {

std::u32string u32(const QString& s) { return s.toStdU32String(); }

struct MarqueeFixture : PlayerFixture {
    MarqueeFixture() {
        form.setListWindow(nullptr);
        EXPECT_TRUE(form.load());
    }
    std::u32string tick() {
        form.timer1Timer();
        return u32(form.Label1.text());
    }
};

const std::u32string kBanner = U".......Lumeq.Live.Tv.......";

TEST(Marquee, BannerUntilTheFirstName) {
    MarqueeFixture f;
    f.media.setName(std::nullopt);  // nothing open: the read fails
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.tick(), kBanner);
    f.media.setName("");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.tick(), kBanner);
    EXPECT_EQ(f.m.marquee_pos, 10);  // counting went on
    EXPECT_FALSE(f.m.last_title.has_value());  // an empty name equals the empty start value
}

TEST(Marquee, NewNameShowsThePaddedTextThenMovesOneCharacterATick) {
    MarqueeFixture f;
    f.media.setName("TRT 1");
    const std::u32string padded = std::u32string(33, U' ') + U"TRT 1" + std::u32string(33, U' ');
    EXPECT_EQ(f.tick(), padded);  // the tick that sees the name shows it whole, with spaces
    EXPECT_EQ(f.m.marquee_text, std::u32string(33, U'_') + U"TRT_1" + std::u32string(33, U'_'));
    EXPECT_EQ(f.m.marquee_pos, 1);  // used only on the very first tick
    // From then on 32-character windows; the name enters at the right edge at position 3.
    EXPECT_EQ(f.tick(), std::u32string(32, U'_'));         // position 2
    EXPECT_EQ(f.tick(), std::u32string(31, U'_') + U"T");  // position 3
}

TEST(Marquee, PositionsRunFromTwoToLPlus33ThenWrap) {
    MarqueeFixture f;
    f.media.setName("A");  // L = 1: a pass of 33 ticks
    f.tick();
    std::vector<int> positions;
    for (int i = 0; i < 40; ++i) {
        f.tick();
        positions.push_back(*f.m.marquee_pos);
    }
    // After the first tick (position 1) come 2..34, then 2 again.
    for (int i = 0; i < 33; ++i) EXPECT_EQ(positions[i], i + 2);
    EXPECT_EQ(positions[33], 2);
    EXPECT_EQ(positions[34], 3);
    // At L + 33 only the last character is left, at the left edge.
    MarqueeFixture g;
    g.media.setName("AB");
    g.tick();
    while (*g.m.marquee_pos != 35) g.tick();
    EXPECT_EQ(u32(g.form.Label1.text()).substr(0, 1), U"B");
}

TEST(Marquee, SameNameChangesOnlyThePosition) {
    MarqueeFixture f;
    f.media.setName("Kanal");
    f.tick();
    const auto text = f.m.marquee_text;
    f.tick();
    f.tick();
    EXPECT_EQ(f.m.marquee_text, text);
    EXPECT_EQ(f.m.marquee_pos, 3);
}

TEST(Marquee, AWholePassShowsEveryWindowInTurnAndTheNextPassTheSame) {
    // Each tick's title line is the 32 letters from the position on in the moving text.
    MarqueeFixture f;
    f.media.setName("Haber 24");
    f.tick();
    const std::u32string moving = *f.m.marquee_text;
    ASSERT_EQ(moving.size(), 33 + 8 + 33u);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t pos = 2; pos <= 8 + 33; ++pos) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", position " << pos);
            EXPECT_EQ(f.tick(), moving.substr(pos - 1, 32));
            EXPECT_EQ(f.m.marquee_pos, static_cast<int>(pos));
        }
    }
}

TEST(Marquee, ANameAfterLongIdleIsNoticedOnTheFirstTickThatSeesIt) {
    // Idle ticks change nothing of what the next name needs; the one after shows it.
    MarqueeFixture f;
    f.media.setName(std::nullopt);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(f.tick(), kBanner);
    f.media.setName("Radyo 1");
    EXPECT_EQ(f.tick(), std::u32string(33, U' ') + U"Radyo 1" + std::u32string(33, U' '));
    const std::u32string shown = f.tick();
    EXPECT_EQ(shown, f.m.marquee_text->substr(static_cast<std::size_t>(*f.m.marquee_pos - 1), 32));
    EXPECT_NE(shown, kBanner);
    f.media.setName(std::nullopt);
    EXPECT_EQ(f.tick(), kBanner);
    f.media.setName("Radyo 2");
    EXPECT_EQ(f.tick(), std::u32string(33, U' ') + U"Radyo 2" + std::u32string(33, U' '));
}

TEST(Marquee, NewShorterNameKeepsPositionAndWrapsOnTheNextTick) {
    MarqueeFixture f;
    f.media.setName("Uzun bir kanal adı burada");
    f.tick();
    while (*f.m.marquee_pos < 50) f.tick();
    f.media.setName("Kısa");
    f.tick();  // position goes on, the new text comes in
    EXPECT_EQ(f.m.marquee_pos, 51);
    f.tick();  // 51 > 4 + 32: wraps to 1, then 2
    EXPECT_EQ(f.m.marquee_pos, 2);
}

TEST(Marquee, EmptyNameAfterANameClearsAndShowsTheBanner) {
    MarqueeFixture f;
    f.media.setName("Kanal");
    f.tick();
    f.media.setName("");
    EXPECT_EQ(f.tick(), kBanner);
    EXPECT_EQ(f.m.last_title, U"");
    EXPECT_EQ(f.m.marquee_text, std::u32string(66, U'_'));
    EXPECT_EQ(f.tick(), kBanner);
}

TEST(Marquee, UnreadableNameKeepsTextAndTitleAndShowsTheBanner) {
    MarqueeFixture f;
    f.media.setName("Kanal");
    f.tick();
    f.media.setName(std::nullopt);
    EXPECT_EQ(f.tick(), kBanner);
    EXPECT_EQ(f.m.last_title, U"Kanal");
    EXPECT_EQ(f.m.marquee_text, std::u32string(33, U'_') + U"Kanal" + std::u32string(33, U'_'));
}

TEST(Marquee, CountsWholeLettersNeverHalves) {
    // Turkish letters and a letter outside the basic plane: one character each.
    MarqueeFixture f;
    f.media.setName("Çağrı 📺 Şşİıöü");
    f.tick();
    const std::u32string name = U"Çağrı_📺_Şşİıöü";
    ASSERT_EQ(f.m.last_title->size(), 14u);
    for (int i = 0; i < 60; ++i) {
        const std::u32string shown = f.tick();
        EXPECT_LE(shown.size(), 32u);
        for (char32_t c : shown) EXPECT_TRUE(c == U'_' || name.find(c) != std::u32string::npos);
    }
    // The window at position 34 holds the name from its first letter on.
    while (*f.m.marquee_pos != 34) f.tick();
    EXPECT_EQ(u32(f.form.Label1.text()), name + std::u32string(32 - 14, U'_'));
}

TEST(Marquee, InvalidUtf8DoesNotBreakTheLine) {
    MarqueeFixture f;
    f.media.setName(std::string("Kan\xff\xfe" "al"));
    f.tick();
    EXPECT_EQ(f.m.last_title, U"Kan\uFFFD\uFFFDal");
}

TEST(Marquee, ALetterCutOffAtTheEndIsMarkedNotDropped) {
    MarqueeFixture f;
    f.media.setName(std::string("kesik \xe2\x82"));  // the first two bytes of "€"
    f.tick();
    EXPECT_EQ(f.m.last_title, U"kesik \uFFFD\uFFFD");  // one mark a byte, as for other invalid bytes
}

TEST(Marquee, ALeadingByteOrderMarkStaysALetterOfTheName) {
    // Text converters take a leading U+FEFF for a byte order mark and drop it; in a
    // name it is a letter, also when the window starts at it.
    MarqueeFixture f;
    f.media.setName("\xef\xbb\xbf" "Kanal");
    f.tick();
    EXPECT_EQ(f.m.last_title, U"\uFEFFKanal");
    while (*f.m.marquee_pos != 34) f.tick();
    EXPECT_EQ(u32(f.form.Label1.text()), U"\uFEFFKanal" + std::u32string(32 - 6, U'_'));
}

}  // namespace
}  // namespace lumeq::test
