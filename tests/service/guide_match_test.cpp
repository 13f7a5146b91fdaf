// Which guide channel a playlist entry is, and what is on it at a moment.
#include "base/name_fold.h"
#include "guide/guide_book.h"
#include "guide/guide_match.h"

#include <gtest/gtest.h>

using namespace lumeq::service;

namespace {

// Ids and names the case leaves out stay empty strings.
PlaylistEntry entry(const char* name, const char* tvgId = "", const char* tvgName = "") {
    PlaylistEntry e;
    e.name = QString::fromUtf8(name);
    e.tvgId = QString::fromUtf8(tvgId);
    e.tvgName = QString::fromUtf8(tvgName);
    return e;
}

// Two channels share the name TRT 1, trt1.tr listed first; yalniz.tr has programmes but no
// channel; trt1.tr has a gap from 300 to 400.
ProgramGuide guide() {
    ProgramGuide g;
    g.channels = {
        {QStringLiteral("trt1.tr"), {QStringLiteral("TRT 1"), QStringLiteral("TRT1 HD")}},
        {QStringLiteral("bein.tr"), {QStringLiteral("beIN SPORTS 1")}},
        {QStringLiteral("ikinci.tr"), {QStringLiteral("TRT 1")}},
        {QStringLiteral("isik.tr"), {QStringLiteral("IŞIK TV")}},
    };
    g.programmes.insert(QStringLiteral("trt1.tr"), {{100, 200, QStringLiteral("A")},
                                                    {200, 300, QStringLiteral("B")},
                                                    {400, 500, QStringLiteral("C")}});
    g.programmes.insert(QStringLiteral("yalniz.tr"), {{100, 200, QStringLiteral("Z")}});
    return g;
}

// Case, dotted and dotless I, runs of spaces and tabs and edge spaces fold away, while Ş and S
// stay apart.
TEST(NameFold, SpellingsOfOneNameFoldAlike) {
    const std::pair<const char*, const char*> alike[] = {
        {"TRT HABER", "Trt  Haber"}, {"BEIN SPORTS", "beİn sports"}, {"IŞIK TV", "ışık tv"},
        {" Kanal\tD ", "kanal d"},   {"İ", "i"},
    };
    for (const auto& [a, b] : alike)
        EXPECT_EQ(foldedName(QString::fromUtf8(a)), foldedName(QString::fromUtf8(b))) << a << " / " << b;
    EXPECT_NE(foldedName(QStringLiteral("Kanal D")), foldedName(QStringLiteral("Kanal 7")));
    EXPECT_NE(foldedName(QStringLiteral("Şok")), foldedName(QStringLiteral("Sok")));
}

// Search keys go further than folded names: Ç, Ş, ı, İ and ü match plain Latin letters, and a
// typed start is a prefix of the name's key.
TEST(NameFold, SearchKeysLeaveAccentsOut) {
    const std::pair<const char*, const char*> found[] = {
        {"istanbul", "İstanbul"}, {"ISIK", "Işık"}, {"cocuk", "Çocuk Kanalı"}, {"sok", "ŞOK"}, {"turku", "Türkü FM"},
    };
    for (const auto& [typed, name] : found)
        EXPECT_TRUE(searchKey(QString::fromUtf8(name)).startsWith(searchKey(QString::fromUtf8(typed)))) << typed << " / " << name;
}

TEST(GuideMatch, ByIdThenByNameTheFirstChannelWinning) {
    const ProgramGuide g = guide();
    const GuideMatch match(g);
    // Ids compare without case; an id known only from programmes still matches; an unknown id
    // falls back to the name; tvg-name is tried too; of the two channels named TRT 1 the first
    // listed wins.
    const std::pair<PlaylistEntry, const char*> cases[] = {
        {entry("Başka Ad", "trt1.tr"), "trt1.tr"},
        {entry("Başka Ad", "TRT1.TR"), "trt1.tr"},
        {entry("Başka Ad", "yalniz.tr"), "yalniz.tr"},  // only its programmes name it
        {entry("TRT 1", "yok.tr"), "trt1.tr"},           // an unknown id, then the name
        {entry("Başka Ad", "", "trt1 hd"), "trt1.tr"},
        {entry("BEIN SPORTS 1"), "bein.tr"},
        {entry("Işık TV"), "isik.tr"},
        {entry("Bilinmeyen"), ""},
    };
    for (const auto& [e, id] : cases)
        EXPECT_EQ(match.channelFor(e), QString::fromUtf8(id)) << e.name.toStdString() << " " << e.tvgId.toStdString();
}

// Programmes hold from start up to but not including stop: at 200 B runs, at 500 nothing does.
// Next is the first programme starting after the moment, even across the gap at 350.
TEST(NowAndNext, TheRunningProgrammeAndTheOneAfter) {
    const ProgramGuide g = guide();
    const QString trt1 = QStringLiteral("trt1.tr");
    const struct {
        qint64 moment;
        const char* now;
        const char* next;
    } cases[] = {
        {50, "", "A"}, {100, "A", "B"}, {199, "A", "B"}, {200, "B", "C"},
        {350, "", "C"},  // between programmes
        {499, "C", ""}, {500, "", ""},
    };
    for (const auto& c : cases) {
        const NowNext nn = nowAndNext(g, trt1, c.moment);
        EXPECT_EQ(nn.now ? nn.now->title : QString(), QString::fromUtf8(c.now)) << c.moment;
        EXPECT_EQ(nn.next ? nn.next->title : QString(), QString::fromUtf8(c.next)) << c.moment;
    }
    // A channel with no programmes gives neither now nor next.
    const NowNext none = nowAndNext(g, QStringLiteral("yok.tr"), 150);
    EXPECT_EQ(none.now, nullptr);
    EXPECT_EQ(none.next, nullptr);
}

// tvg-shift: the guide's times for that channel are hours off from the channel's; the window is
// asked in the channel's times.
TEST(GuideBookShift, MovesTheChannelsProgrammesByItsHours) {
    const GuideBook book(std::vector<ProgramGuide>{guide()});
    // Times shift by hours times 3600: one hour puts A's 100..200 at 3700..3800, half an hour back
    // puts it at -1700..-1600.
    const struct {
        double hours;
        qint64 from;
        qint64 to;
        std::vector<std::pair<qint64, qint64>> shown;
    } cases[] = {
        {0, 150, 250, {{100, 200}, {200, 300}}},
        {1, 3700, 3800, {{3700, 3800}}},  // A, an hour on; B begins only as the window ends
        {-0.5, -1700, -1500, {{-1700, -1600}, {-1600, -1500}}},
    };
    for (const auto& c : cases) {
        PlaylistEntry shifted = entry("TRT 1", "trt1.tr");
        shifted.guideShiftHours = c.hours;
        std::vector<std::pair<qint64, qint64>> shown;
        // A programme is listed when it overlaps the window ending at to: B, starting exactly at
        // 3800, is left out.
        for (const Programme& p : book.programmesFor(shifted, c.from, c.to)) shown.emplace_back(p.start, p.stop);
        EXPECT_EQ(shown, c.shown) << c.hours;
    }
}

}  // namespace
