// The name shown for what is open: the stream's own title, else its address.
#include <gtest/gtest.h>

#include "stream_rules/media_name.h"

namespace lumeq {
namespace {

// One address and the name addressName must derive from it.
struct AddressNameCase {
    const char* address;
    const char* name;
};

class AddressNameTest : public testing::TestWithParam<AddressNameCase> {};

TEST_P(AddressNameTest, TakesTheMeaningfulSegment) {
    EXPECT_EQ(addressName(GetParam().address), GetParam().name) << GetParam().address;
}

// The expected names follow these rules. A generic playlist name is passed over for the folder
// above it: index, playlist, master, chunklist_w123456 or index_720p gives kanal1 or trt1. Query
// and fragment are dropped. Escapes are decoded after splitting, so %2F stays inside the name as
// "kanal/bir". Only the last extension goes, as in arsiv.2024.ts. An unknown long extension stays.
// A trailing slash, a bare host and udp "@" fall back to the folder or host.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressNameTest,
    testing::Values(
        AddressNameCase{"http://127.0.0.1:8470/tv/kanal1/index.m3u8", "kanal1"},
        AddressNameCase{"http://host/live/kanal1/playlist.m3u8", "kanal1"},
        AddressNameCase{"http://host/kanal1/master.m3u8?token=abc#x", "kanal1"},
        AddressNameCase{"http://host/hls/kanal7/chunklist_w123456.m3u8", "kanal7"},
        AddressNameCase{"http://host/trt1/index_720p.m3u8", "trt1"},
        AddressNameCase{"http://host/yayin/stream1/live-2/index.m3u8", "yayin"},
        AddressNameCase{"http://host/yayin/Haber%20Kanal%C4%B1.ts", "Haber Kanalı"},
        AddressNameCase{"http://host/tv/kanal%2Fbir.ts", "kanal/bir"},
        AddressNameCase{"http://host/film/deneme.mkv", "deneme"},
        AddressNameCase{"http://host/arsiv.2024.ts", "arsiv.2024"},
        AddressNameCase{"http://host/radyo/Radyo.Deneme.FM", "Radyo.Deneme"},
        AddressNameCase{"http://host/radyo/dosya.verylongext", "dosya.verylongext"},
        AddressNameCase{"rtmp://cdn.example.com/live/kanal1", "kanal1"},
        AddressNameCase{"http://host/tv/kanal1/", "kanal1"},
        AddressNameCase{"http://host/.gizli", ".gizli"},
        AddressNameCase{"http://radyo.example.com:8000/stream", "stream"},
        AddressNameCase{"http://host/live/index.m3u8", "index"},
        AddressNameCase{"http://radyo.example.com:8000/", "radyo.example.com"},
        AddressNameCase{"udp://@239.1.1.1:1234", "239.1.1.1"},
        AddressNameCase{"", ""}));

// The tags a stream reports, and the name expected from them; each suite fixes the address.
struct TagCase {
    std::map<std::string, std::string> tags;
    const char* name;
};

class MediaNameTest : public testing::TestWithParam<TagCase> {};

// The title key in any case wins over icy-title, which wins over icy-name. Empty values are
// skipped. Other tags such as artist or service_name are ignored, so the name falls back to kanal1
// from the address. A title of exactly "No Name" counts as absent, but one that only contains it
// is kept.
TEST_P(MediaNameTest, PrefersTheStreamsOwnTitle) {
    EXPECT_EQ(mediaName(GetParam().tags, "http://host/tv/kanal1/index.m3u8"), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, MediaNameTest,
    testing::Values(
        TagCase{{}, "kanal1"},
        TagCase{{{"TITLE", "Deneme Kanalı"}, {"ENCODER", "Lavf"}}, "Deneme Kanalı"},
        TagCase{{{"title", "Haber"}, {"icy-title", "Şarkıcı - Şarkı"}, {"icy-name", "Radyo"}}, "Haber"},
        TagCase{{{"icy-title", "Şarkıcı - Şarkı"}, {"icy-name", "Radyo Deneme"}}, "Şarkıcı - Şarkı"},
        TagCase{{{"icy-name", "Radyo Deneme"}, {"icy-genre", "Pop"}}, "Radyo Deneme"},
        TagCase{{{"Icy-Name", "Radyo Deneme"}}, "Radyo Deneme"},
        TagCase{{{"title", ""}, {"icy-title", ""}, {"icy-name", "Radyo Deneme"}}, "Radyo Deneme"},
        TagCase{{{"artist", "Biri"}, {"service_name", "Servis"}}, "kanal1"},
        TagCase{{{"title", "No Name"}}, "kanal1"},
        TagCase{{{"title", "No Name"}, {"icy-name", "Radyo"}}, "Radyo"},
        TagCase{{{"title", "No Name Kanalı"}}, "No Name Kanalı"}));

// stationName reverses the order: icy-name (any case) comes before title and icy-title. An empty
// icy-name falls through to icy-title, and no tags gives kanal1 from kanal1.mp3.
class StationNameTest : public testing::TestWithParam<TagCase> {};

TEST_P(StationNameTest, PrefersWhatTheStationCallsItself) {
    EXPECT_EQ(stationName(GetParam().tags, "http://host/radyo/kanal1.mp3"), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, StationNameTest,
    testing::Values(
        TagCase{{{"icy-title", "Şarkıcı - Şarkı"}, {"Icy-Name", "Radyo Deneme"}}, "Radyo Deneme"},
        TagCase{{{"title", "Haber"}, {"icy-name", "Radyo"}}, "Radyo"},
        TagCase{{{"icy-title", "Şarkıcı - Şarkı"}, {"icy-name", ""}}, "Şarkıcı - Şarkı"},
        TagCase{{}, "kanal1"}));

// Names of any length come in; the shown one is cut after kMaxNameLetters
// letters, and never inside one.
struct LongNameCase {
    // Only its letters and digits become the test's name, through the generator at the end.
    const char* title;
    std::map<std::string, std::string> tags;
    std::string address;
    std::string name;  // mediaName
    std::string station;
};

// Repeats the piece n times: times("ş", 3) is "şşş", six bytes, since ş takes two bytes in UTF-8.
std::string times(const std::string& piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
}

class LongNameTest : public testing::TestWithParam<LongNameCase> {};

// Both functions cut by the same rule, so each case states both results.
TEST_P(LongNameTest, IsCutAfterTheLastLetterThatFits) {
    EXPECT_EQ(mediaName(GetParam().tags, GetParam().address), GetParam().name);
    EXPECT_EQ(stationName(GetParam().tags, GetParam().address), GetParam().station);
}

const std::string kAddress = "http://host/tv/kanal1.ts";
// Held as size_t so it can size std::string directly in the cases below.
const std::size_t kMax = kMaxNameLetters;

// A name at the limit is kept whole, and one letter more is cut back to kMax. Multi-byte letters
// are cut by letters, not bytes: 1 << 19 two-byte ş (1 MiB) gives kMax of them, and four-byte
// letters are cut likewise. A long icy-name shortens only stationName. A 5000-letter file name in
// the address is cut the same way.
INSTANTIATE_TEST_SUITE_P(
    Lengths, LongNameTest,
    testing::Values(
        LongNameCase{"as long as allowed", {{"title", std::string(kMax, 'a')}}, kAddress, std::string(kMax, 'a'),
                     std::string(kMax, 'a')},
        LongNameCase{"one letter more", {{"title", std::string(kMax + 1, 'a')}}, kAddress, std::string(kMax, 'a'),
                     std::string(kMax, 'a')},
        LongNameCase{"a megabyte of two-byte letters", {{"title", times("ş", 1 << 19)}}, kAddress,
                     times("ş", kMax), times("ş", kMax)},
        LongNameCase{"four-byte letters", {{"icy-title", times("😀", kMax + 5)}}, kAddress, times("😀", kMax),
                     times("😀", kMax)},
        LongNameCase{"a long station name", {{"title", "Haber"}, {"icy-name", std::string(1 << 20, 'R')}}, kAddress,
                     "Haber", std::string(kMax, 'R')},
        LongNameCase{"a long address", {}, "http://host/tv/" + std::string(5000, 'k') + ".ts",
                     std::string(kMax, 'k'), std::string(kMax, 'k')}),
    [](const testing::TestParamInfo<LongNameCase>& test) {
        // Keeps the letters and digits of the title, so "one letter more" becomes "oneletternore"
        // minus spaces, that is "oneletternmore" read as "onelettermore".
        std::string name;
        for (const char c : std::string(test.param.title))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

}  // namespace
}  // namespace lumeq
