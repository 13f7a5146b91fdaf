// What a playlist's bytes read as, and how its texts are made fit to show and to name a source.
#include "guide/xmltv_guide.h"
#include "playlists/playlist.h"
#include "playlists/playlist_entry.h"
#include "playlists/playlist_text.h"
#include "playlists/source_notice.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

using namespace lumeq::service;

namespace {

TEST(PlaylistText, IsDecodedByMarkThenAsUtf8ThenAsTheTurkishWindowsCodePage) {
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("\xef\xbb\xbf" "Çay"), QStringLiteral("Çay")},
        {QByteArray("\xff\xfe" "\xc7\x00" "a\x00" "y\x00", 8), QStringLiteral("Çay")},
        {QByteArray("\xfe\xff" "\x00\xc7" "\x00" "a" "\x00" "y", 8), QStringLiteral("Çay")},
        {QByteArray("\xc3\x87" "ay"), QStringLiteral("Çay")},
        // Windows-1254: ğ ı ş İ where Latin-1 has ð ý þ Ý, and the typographic signs of 0x80-0x9F.
        {QByteArray("\xf0\xfd\xfe\xdd \x93" "a\x94 \x80"), QStringLiteral("ğışİ “a” €")},
        // One stray byte in otherwise UTF-8 text: the whole text is taken as Windows-1254.
        {QByteArray("\xc3\x87" "ay \xfd"), QStringLiteral("Ã\u2021ay ı")},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(playlistText(bytes), text) << bytes.toHex().toStdString();
}

TEST(PlaylistText, LinesEndAtEveryKindOfLineBreakLoseTheirSpacesAndStopAtTheLimit) {
    const QString longLine(PlaylistLines::kMaxLineLength + 10, u'x');
    const struct {
        QString text;
        qsizetype maxLines;
        QStringList lines;
        bool cut;
    } cases[] = {
        {QStringLiteral("a\r\n  b \rc\n\n\td\t"), 100,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(), QStringLiteral("d")}, false},
        {QStringLiteral("a\nb\nc"), 2, {QStringLiteral("a"), QStringLiteral("b")}, true},
        {QStringLiteral("a\r\nb\r\n"), 2, {QStringLiteral("a"), QStringLiteral("b")}, false},
        {QString(), 5, {}, false},
        // A line longer than any entry needs is cut there; the next one is whole.
        {longLine + QStringLiteral("\ny"), 10, {longLine.left(PlaylistLines::kMaxLineLength), QStringLiteral("y")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        PlaylistLines walked(c.text, c.maxLines);
        QStringList lines;
        while (const std::optional<QStringView> line = walked.next()) lines += line->toString();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(walked.cut(), c.cut);
    }
}

TEST(ShownText, HasNoControlsNoRunsOfSpacesAndNoHalfLetters) {
    const QString astral = QString::fromUcs4(U"\U0001F4FA");  // 📺, two UTF-16 units
    const struct {
        QString text;
        int maxLetters;
        QString shown;
    } cases[] = {
        {QStringLiteral("  a\tb\r\nc\u2028d\x01" "e\x7f" "f  "), 100, QStringLiteral("a b c d e f")},
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc")},
        {QStringLiteral("ab ") + astral + astral, 4, QStringLiteral("ab ") + astral},
        {QStringLiteral("ab  cd"), 3, QStringLiteral("ab")},
        {QStringLiteral("\x01\x02"), 10, QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(shownText(c.text, c.maxLetters), c.shown) << c.text.toStdString();
}

TEST(SourceNotice, NamesTheSourceWithoutItsAccountAndListsWhatWentWrong) {
    EXPECT_EQ(sourceLabel(QStringLiteral("/home/ayse/.config/lumeq-live-tv/playlists/aile.m3u")),
              QStringLiteral("aile.m3u"));
    EXPECT_EQ(sourceLabel(QStringLiteral("http://ali:gizli@iptv.example:8080/get.php?username=ali&password=gizli")),
              QStringLiteral("http://iptv.example:8080/get.php"));
    EXPECT_EQ(sourceNotice(SourceKind::Playlist, SourceReach::NothingTaken, QStringLiteral("aile.m3u"), {}), QString());
    EXPECT_EQ(sourceNotice(SourceKind::Playlist, SourceReach::NothingTaken, QStringLiteral("aile.m3u"),
                           {QStringLiteral("a"), QStringLiteral("b")}),
              QStringLiteral("Liste okunamadı: aile.m3u: a; b"));
}

// A list with a few lines left out is not a list that could not be read, and a guide is no list.
TEST(SourceNotice, SaysHowFarThePlaylistOrGuideGot) {
    const struct {
        bool guide;
        bool fetched;
        bool taken;  // a channel, or a programme, came of it
        const char* said;
    } cases[] = {
        {false, false, false, "Liste alınamadı: kaynak: adres açılamadı"},
        {false, true, false, "Liste okunamadı: kaynak: adres açılamadı"},
        {false, true, true, "Listede sorun: kaynak: adres açılamadı"},
        {true, false, false, "Rehber alınamadı: kaynak: adres açılamadı"},
        {true, true, false, "Rehber okunamadı: kaynak: adres açılamadı"},
        {true, true, true, "Rehberde sorun: kaynak: adres açılamadı"},
    };
    const auto read = [](auto made, bool fetched) {
        made.source = QStringLiteral("kaynak");
        made.problems = {QStringLiteral("adres açılamadı")};
        made.fetched = fetched;
        return made;
    };
    for (const auto& c : cases) {
        ProgramGuide guide = read(ProgramGuide{}, c.fetched);
        Playlist playlist = read(Playlist{}, c.fetched);
        if (c.taken) guide.programmes[QStringLiteral("a")].push_back({});
        if (c.taken) playlist.entries.emplace_back();
        EXPECT_EQ((c.guide ? guideNotice(guide) : playlistNotice(playlist)).toStdString(), c.said);
    }
    Playlist whole = read(Playlist{}, true);
    whole.problems.clear();
    EXPECT_EQ(playlistNotice(whole), QString()) << "nothing to say of a list read whole";
}

}  // namespace
