// Playlists as found in the wild, one small fixture per shape, read the way the service reads
// a playlist file.
#include "file_helpers.h"
#include "playlists/playlist_reader.h"
#include "stream_rules/media_name.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

using lumeq::service::Playlist;
using lumeq::service::PlaylistEntry;
using lumeq::service::PlaylistLimits;
using lumeq::service::readPlaylist;
using lumeq::service::readPlaylistFile;
using lumeq::service::test::fileBytes;
using lumeq::service::test::texts;
using lumeq::service::test::writeFile;

namespace {

QString fixture(const char* name) {
    return QStringLiteral(LUMEQ_PLAYLIST_FIXTURES "/") + QString::fromUtf8(name);
}

// One line per entry, naming only what the playlist gave besides the name and the address.
std::string described(const PlaylistEntry& e) {
    QString line = e.name + QStringLiteral(" | ") + e.address;
    if (!e.playable) line += QStringLiteral(" | unavailable");
    const std::pair<const char*, const QString*> fields[] = {
        {"group", &e.group}, {"tvg-id", &e.tvgId},      {"tvg-name", &e.tvgName}, {"logo", &e.logo},
        {"chno", &e.channelNumber}, {"ua", &e.userAgent}, {"referrer", &e.referrer},
    };
    for (const auto& [key, value] : fields)
        if (!value->isEmpty()) line += QStringLiteral(" | ") + QString::fromUtf8(key) + u'=' + *value;
    if (e.radio) line += QStringLiteral(" | radio");
    if (e.catchup.mode != lumeq::service::CatchupMode::None) {
        static const char* const modes[] = {"", "default", "append", "shift", "flussonic", "flussonic-hls", "flussonic-ts", "xc"};
        line += QStringLiteral(" | catchup=%1 %2d").arg(QString::fromUtf8(modes[int(e.catchup.mode)])).arg(e.catchup.days);
        if (!e.catchup.source.isEmpty()) line += u' ' + e.catchup.source;
        if (e.catchup.correctionHours != 0) line += QStringLiteral(" %1h").arg(e.catchup.correctionHours);
    }
    if (e.guideShiftHours != 0) line += QStringLiteral(" | tvg-shift=%1").arg(e.guideShiftHours);
    return line.toStdString();
}

std::vector<std::string> described(const Playlist& playlist) {
    std::vector<std::string> lines;
    for (const PlaylistEntry& entry : playlist.entries) lines.push_back(described(entry));
    return lines;
}

struct Shape {
    const char* file;
    std::vector<std::string> entries;
    std::vector<std::string> problems;
    std::vector<std::string> guides = {};
};

TEST(PlaylistShapes, ReadAsThePlaylistMeansThem) {
    const Shape shapes[] = {
        {"attributes.m3u",
         {"TRT 1 HD | http://tv.example/trt1/index.m3u8 | group=Ulusal | tvg-id=trt1.tr | tvg-name=TRT 1 | "
          "logo=http://logo.example/trt1.png | chno=1",
          "Haber, Spor ve Hava | http://tv.example/haber.m3u8 | group=Haber, Gündem | tvg-id=haber.tr",
          "Radyo Bir | http://radio.example/bir.mp3 | group=Radyo | logo=http://logo.example/r.png | radio",
          // A quote that never closes ends at the comma, and the name after it survives.
          "Adsız | http://tv.example/yarim.ts | group=Yarım | tvg-id=x | tvg-name=Adı Listede"},
         {},
         {"http://guide.example/a.xml.gz", "http://guide.example/b.xml"}},
        {"groups.m3u",
         {"Doğa | http://tv.example/doga.m3u8 | group=Belgesel", "Ara | http://tv.example/ara.m3u8",
          "Maç | http://tv.example/mac.m3u8 | group=Spor"},
         {}},
        {"request_headers.m3u",
         {"VLC Kanalı | http://tv.example/vlc.m3u8 | ua=Mozilla/5.0 (X11; Linux) | referrer=http://site.example/izle",
          "Kodi Kanalı | http://tv.example/kodi.m3u8 | ua=Kodi/20.0 | referrer=http://site.example/",
          "Çubuklu Adres | http://tv.example/a|b.m3u8", "Başlıksız | http://tv.example/plain.m3u8",
          // Quotes round an option's value are not the value's.
          "Tırnaklı | http://tv.example/tirnak.m3u8 | ua=Foo/1.0 | referrer=http://site.example/t",
          "Nitelikli | http://tv.example/nitelik.m3u8 | ua=Bar/2.0 | referrer=http://site.example/a",
          "Kısa Nitelikli | http://tv.example/kisa.m3u8 | ua=Baz 3.0 | referrer=http://site.example/b",
          // An option before the address replaces what the attributes said, and only that.
          "Üstüne Yazılan | http://tv.example/ustune.m3u8 | ua=Yeni/2.0 | referrer=http://site.example/c"},
         {}},
        {"directives_and_spaces.m3u", {"Boşluklu Ad | http://tv.example/a.m3u8 | tvg-id=a"}, {}},
        {"crlf_bom.m3u",
         {"Türkü Kanalı | http://tv.example/turku.m3u8 | group=Müzik", "Şarkı | http://tv.example/sarki.m3u8"},
         {}},
        {"windows1254.m3u",
         {"Çizgi Film Ağacı – İyi Şeyler | http://tv.example/cizgi.m3u8 | group=Çocuk",
          "Işık ve Gölge | http://tv.example/isik.m3u8"},
         {}},
        {"utf16_notepad.m3u", {"Kanal Ğ | http://tv.example/g.m3u8"}, {}},
        {"bare_addresses.m3u",
         {"Haber TV | http://tv.example/live/Haber%20TV.ts", "kanal7 | rtmp://tv.example/app/kanal7",
          "kanal1 | http://tv.example/kanal1/index.m3u8", "tv.example | http://tv.example:8080/",
          "video | /home/user/video.mp4 | unavailable"},
         {"1 satır atlandı"}},
        {"duplicates.m3u",
         {"Zeta | http://tv.example/z.m3u8", "Alfa | http://tv.example/a.m3u8", "Zeta | http://tv.example/z.m3u8"},
         {}},
        {"hostile.m3u",
         {"\"><img src=x onerror=alert(1)> | http://tv.example/x.m3u8 | group=<script>alert(1)</script>",
          "Kontrol Karakterli Ad | http://tv.example/y.m3u8", "Yerel Dosya | file:///etc/passwd | unavailable",
          "Betik | javascript:alert(1) | unavailable", "Windows Yolu | C:\\Videolar\\film.mp4 | unavailable",
          "Kamera | av://v4l2:/dev/video0 | unavailable"},
         {}},
        {"truncated.m3u", {"Tam Kanal | http://tv.example/tam.m3u8", "İkinci Tam | http://tv.example/ikinci.m3u8"},
         {"2 satır atlandı"}},
        {"stations.pls",
         {"Radyo Bir | http://radio.example/bir.mp3", "İki | http://radio.example/iki.aac",
          "Üç, Dört ve Beş | http://radio.example/uc.mp3"},
         {"3 satır atlandı"}},
        // The header's archive stands for every entry that does not say its own.
        {"catchup_header.m3u",
         {"Başlıktan | http://fl.example/a/index.m3u8 | tvg-id=a | catchup=flussonic 3d | tvg-shift=-1",
          "Kendi Arşivi | http://tv.example/b.m3u8 | catchup=append 7d ?utc={utc} -1.5h | tvg-shift=2",
          "Yalnız Gün | http://xc.example:8080/live/u/p/7.ts | catchup=flussonic 5d | tvg-shift=-1",
          "Bilinmeyen Biçim | http://tv.example/c.m3u8 | tvg-shift=-1"},
         {},
         {"http://guide.example/c.xml"}},
        {"catchup_entries.m3u",
         {"Eski Usul | http://tv.example/d.m3u8 | catchup=shift 2d",
          "Kaynaklı | http://tv.example/e.m3u8 | catchup=default 1d http://arc.example/e/{utc}.m3u8",
          "Gün Demeyen | http://xc.example:8080/u/p/8 | catchup=xc 1d",
          "Aşırı Değerler | http://tv.example/f.m3u8 | catchup=shift 366d",
          "Arşivsiz | http://tv.example/g.m3u8"},
         {}},
        {"not_a_playlist.m3u", {}, {"M3U ya da PLS listesi değil"}},
        {"empty.m3u", {}, {"listede kanal yok"}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.file);
        const Playlist playlist = readPlaylistFile(fixture(shape.file));
        EXPECT_EQ(playlist.source.toStdString(), shape.file);
        EXPECT_EQ(described(playlist), shape.entries);
        EXPECT_EQ(texts(playlist.problems), shape.problems);
        EXPECT_EQ(texts(playlist.guideAddresses), shape.guides);
    }
}

TEST(PlaylistLimits, ACutThroughAnAddressLeavesNoHalfEntry) {
    const QByteArray bytes = fileBytes(fixture("attributes.m3u"));
    const qsizetype midSecondAddress = bytes.indexOf("http://tv.example/haber") + 12;
    PlaylistLimits limits;
    limits.bytes = midSecondAddress;
    const Playlist playlist = readPlaylist(bytes, QStringLiteral("/lists/attributes.m3u"), limits);
    ASSERT_EQ(playlist.entries.size(), 1u);
    EXPECT_EQ(playlist.entries[0].name, QStringLiteral("TRT 1 HD"));
    EXPECT_EQ(texts(playlist.problems),
              (std::vector<std::string>{
                  QStringLiteral("liste %1 bayt sınırını aşıyor; yalnızca başı okundu").arg(midSecondAddress).toStdString(),
                  "1 satır atlandı"}));
}

TEST(PlaylistLimits, EntriesBeyondTheLimitAreNotTakenInEitherFormat) {
    QByteArray m3u = "#EXTM3U\n";
    QByteArray pls = "[playlist]\n";
    for (int i = 1; i <= 5; ++i) {
        m3u += QStringLiteral("#EXTINF:-1,K%1\nhttp://tv.example/%1.ts\n").arg(i).toUtf8();
        pls += QStringLiteral("File%1=http://tv.example/%1.ts\n").arg(i).toUtf8();
    }
    PlaylistLimits limits;
    limits.entries = 3;
    for (const auto& [bytes, name] : {std::pair(m3u, "a.m3u"), std::pair(pls, "a.pls")}) {
        SCOPED_TRACE(name);
        const Playlist playlist = readPlaylist(bytes, QString::fromUtf8(name), limits);
        ASSERT_EQ(playlist.entries.size(), 3u);
        EXPECT_EQ(playlist.entries.back().address, QStringLiteral("http://tv.example/3.ts"));
        EXPECT_EQ(texts(playlist.problems), std::vector<std::string>{"yalnızca ilk 3 kanal alındı"});
    }
}

TEST(PlaylistLimits, LinesBeyondTheLimitAreNotReadAndOverlongLinesAreCut) {
    const QByteArray longName(100'000, 'K');
    const struct {
        const char* what;
        QByteArray bytes;
        const char* source;
        qsizetype lines;
        std::vector<std::string> names;
        std::vector<std::string> problems;
    } cases[] = {
        {"M3U cut among its lines",
         "#EXTM3U\n#EXTINF:-1,A\nhttp://tv.example/a.ts\n\n\n\n#EXTINF:-1,B\nhttp://tv.example/b.ts\n", "a.m3u", 6,
         {"A"}, {"liste 6 satır sınırını aşıyor; yalnızca başı okundu"}},
        {"nothing but line breaks", QByteArray(100, '\n'), "a.m3u", 10, {},
         {"liste 10 satır sınırını aşıyor; yalnızca başı okundu", "listede kanal yok"}},
        {"as many lines as the limit", "#EXTM3U\n#EXTINF:-1,A\nhttp://tv.example/a.ts\n", "a.m3u", 3, {"A"}, {}},
        {"PLS cut among its lines",
         "[playlist]\nFile1=http://tv.example/a.ts\nFile2=http://tv.example/b.ts\nFile3=http://tv.example/c.ts\n",
         "a.pls", 3, {"a", "b"}, {"liste 3 satır sınırını aşıyor; yalnızca başı okundu"}},
        // The name's line is cut, and the name with it; the address's line is cut and no address.
        {"lines longer than any entry needs",
         "#EXTM3U\n#EXTINF:-1," + longName + "\nhttp://tv.example/k.ts\nhttp://tv.example/" + QByteArray(100'000, 'a') + ".ts\n",
         "a.m3u", PlaylistLimits{}.lines, {std::string(lumeq::kMaxNameLetters, 'K')}, {"1 satır atlandı"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlaylistLimits limits;
        limits.lines = c.lines;
        const Playlist playlist = readPlaylist(c.bytes, QString::fromUtf8(c.source), limits);
        std::vector<std::string> names;
        for (const PlaylistEntry& entry : playlist.entries) names.push_back(entry.name.toStdString());
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(texts(playlist.problems), c.problems);
    }
}

TEST(PlaylistSources, AFileThatCannotBeReadGivesOneProblemAndNoEntries) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString unreadable = dir.filePath(QStringLiteral("locked.m3u"));
    writeFile(unreadable, "#EXTM3U\n#EXTINF:-1,A\nhttp://tv.example/a.ts\n");
    QFile::setPermissions(unreadable, QFileDevice::Permissions{});
    const bool rootReadsAnyway = QFile(unreadable).open(QIODevice::ReadOnly);
    for (const QString& path : {dir.filePath(QStringLiteral("missing.m3u")), unreadable}) {
        if (path == unreadable && rootReadsAnyway) continue;
        SCOPED_TRACE(path.toStdString());
        const Playlist playlist = readPlaylistFile(path);
        EXPECT_TRUE(playlist.entries.empty());
        EXPECT_EQ(texts(playlist.problems), std::vector<std::string>{"dosya okunamadı"});
    }
}

TEST(PlaylistSources, ThePlsFormIsToldByItsTextBeforeItsName) {
    const QByteArray pls = "[Playlist]\nFile1=http://radio.example/a.mp3\n";
    const QByteArray m3u = "#EXTM3U\n#EXTINF:-1,A\nhttp://radio.example/a.mp3\n";
    const QByteArray bare = "File1=http://radio.example/a.mp3\n";
    EXPECT_EQ(readPlaylist(pls, QStringLiteral("list.m3u")).entries.size(), 1u);
    EXPECT_EQ(readPlaylist(m3u, QStringLiteral("list.pls")).entries.size(), 1u);
    EXPECT_EQ(readPlaylist(bare, QStringLiteral("https://radio.example/list.PLS?id=1")).entries.size(), 1u);
    EXPECT_TRUE(readPlaylist(bare, QStringLiteral("list.m3u")).entries.empty());
}

}  // namespace
