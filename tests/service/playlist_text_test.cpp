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
    const QStringList problems{QStringLiteral("adres açılamadı")};
    Playlist empty;
    empty.source = QStringLiteral("aile.m3u");
    empty.problems = problems;
    Playlist unfetched = empty;
    unfetched.fetched = false;
    Playlist used = empty;
    used.entries.emplace_back();
    ProgramGuide emptyGuide;
    emptyGuide.source = QStringLiteral("http://epg.example/rehber.xml");
    emptyGuide.problems = problems;
    ProgramGuide unfetchedGuide = emptyGuide;
    unfetchedGuide.fetched = false;
    ProgramGuide usedGuide = emptyGuide;
    usedGuide.programmes[QStringLiteral("a")].push_back({});
    const std::pair<QString, QString> cases[] = {
        {playlistNotice(unfetched), QStringLiteral("Liste alınamadı: aile.m3u: adres açılamadı")},
        {playlistNotice(empty), QStringLiteral("Liste okunamadı: aile.m3u: adres açılamadı")},
        {playlistNotice(used), QStringLiteral("Listede sorun: aile.m3u: adres açılamadı")},
        {guideNotice(unfetchedGuide), QStringLiteral("Rehber alınamadı: http://epg.example/rehber.xml: adres açılamadı")},
        {guideNotice(emptyGuide), QStringLiteral("Rehber okunamadı: http://epg.example/rehber.xml: adres açılamadı")},
        {guideNotice(usedGuide), QStringLiteral("Rehberde sorun: http://epg.example/rehber.xml: adres açılamadı")},
    };
    for (const auto& [said, expected] : cases) EXPECT_EQ(said, expected);
    used.problems.clear();
    EXPECT_EQ(playlistNotice(used), QString()) << "nothing to say of a list read whole";
}

}  // namespace
