// The languages a stream's sound track is looked for in, from the locale's
// languages; the start choice itself is in the mirror's tests.
#include <gtest/gtest.h>

#include "playback/track_start.h"

namespace lumeq {
namespace {

struct LanguagesCase {
    const char* title;
    QStringList uiLanguages;
    std::vector<std::string> languages;
};

class PreferredLanguagesTest : public testing::TestWithParam<LanguagesCase> {};

TEST_P(PreferredLanguagesTest, TheLocalesLanguagesThenTurkish) {
    EXPECT_EQ(preferredLanguages(GetParam().uiLanguages), GetParam().languages);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, PreferredLanguagesTest,
    testing::Values(
        LanguagesCase{"Turkish", {"tr-TR", "tr"}, {"tr", "tur"}},
        LanguagesCase{"English", {"en-US", "en"}, {"en", "eng", "tr", "tur"}},
        LanguagesCase{"German, whose codes differ", {"de-DE"}, {"de", "deu", "ger", "tr", "tur"}},
        LanguagesCase{"two languages (LANGUAGE=fr:en)", {"fr", "en"}, {"fr", "fra", "fre", "en", "eng", "tr", "tur"}},
        LanguagesCase{"the C locale", {"C"}, {"tr", "tur"}},
        LanguagesCase{"none", {}, {"tr", "tur"}}));

}  // namespace
}  // namespace lumeq
