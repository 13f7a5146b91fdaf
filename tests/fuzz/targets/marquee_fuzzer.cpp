// The now-playing title line on arbitrary names, valid UTF-8 or not. Each line of the
// input is a name the engine reports (a line of the one byte 0x18 is a name that cannot
// be read); it stays for twice its length in bytes plus one ticks, so long names make a
// whole pass and short ones follow each other with the window mid-way. After every
// tick: the title line is at most 32 letters wide, never shows half a letter, and shows
// the banner, the new name whole, or the window the rule gives.
#include <QString>
#include <QUtf8StringView>

#include <algorithm>

#include "lines.h"
#include "playback/marquee.h"
#include "require.h"
#include "support/fake_media_player.h"

using lumeq::fuzz::require;

namespace {

constexpr std::size_t kWindow = 32;
constexpr std::size_t kPadding = 33;
const char kUnreadable[] = "\x18";

struct TitleLine {
    lumeq::Module1 m;
    lumeq::LabelControl label;
    lumeq::test::FakeMediaPlayer media;
    lumeq::Marquee marquee{m, label, media};
};

std::u32string shown(const TitleLine& t) {
    require(QStringView(t.label.text()).isValidUtf16(), "the title line shows half a letter");
    return t.label.text().toStdU32String();
}

// The letters back in UTF-8, written out here rather than through Qt, whose converters
// are what is being checked.
std::string utf8Of(const std::u32string& letters) {
    std::string bytes;
    for (const char32_t c : letters) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | c >> 6);
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | c >> 12);
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | c >> 18);
            bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// Every letter a real code point; a valid name kept as it is; an invalid one marked.
void checkDecoding(const std::string& bytes, const std::u32string& letters) {
    for (const char32_t c : letters)
        require(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF), "a name decoded to something that is no letter");
    if (QUtf8StringView(bytes).isValidUtf8())
        require(utf8Of(letters) == bytes, "a valid UTF-8 name was changed");
    else
        require(letters.find(U'\uFFFD') != std::u32string::npos, "an invalid sequence vanished without a mark");
}

void tick(TitleLine& t, const std::optional<std::string>& name) {
    const std::u32string lastTitle = lumeq::text(t.m.last_title);

    t.marquee.scroll();
    const int pos = *t.m.marquee_pos;
    require(pos >= 1 && static_cast<std::size_t>(pos) <= lastTitle.size() + kPadding,
            "the window left the padded text");
    const std::u32string window = shown(t);
    require(window.size() <= kWindow, "the moving window is wider than 32 letters");
    const std::u32string moving = lumeq::text(t.m.marquee_text);
    require(window == (static_cast<std::size_t>(pos) <= moving.size() ? moving.substr(pos - 1, kWindow) : U""),
            "the window is not the 32 letters from the position");

    t.marquee.checkName();
    const std::u32string now = shown(t);
    const std::u32string movingNow = lumeq::text(t.m.marquee_text);
    require(movingNow.find(U' ') == std::u32string::npos, "a space was left in the moving text");
    if (!name || name->empty()) {
        require(now == lumeq::Marquee::kBanner, "no banner while there is no name");
        return;
    }
    const std::u32string letters = lumeq::decodeUtf8(*name);
    checkDecoding(*name, letters);
    require(t.m.last_title == letters, "the name read is not the one remembered");
    std::u32string underscored = letters;
    std::replace(underscored.begin(), underscored.end(), U' ', U'_');
    require(movingNow == std::u32string(kPadding, U'_') + underscored + std::u32string(kPadding, U'_'),
            "the moving text is not the name framed by 33 \"_\" on each side");
    if (letters != lastTitle)
        require(now == std::u32string(kPadding, U' ') + letters + std::u32string(kPadding, U' '),
                "a new name is not shown whole with its spaces");
    else
        require(now == window, "an unchanged name changed more than the window");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TitleLine t;
    for (const std::string& line : lumeq::fuzz::linesOf(data, size)) {
        const std::optional<std::string> name = line == kUnreadable ? std::nullopt : std::optional(line);
        t.media.setName(name);
        for (std::size_t i = 0; i < 2 * line.size() + 1; ++i) tick(t, name);
    }
    return 0;
}
