// Provider accounts in parts: the account file's text and its permissions, the provider's
// status answer, its two lists made into a playlist, and what an account's playlist says when
// the provider refuses it or cannot be reached.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "file_helpers.h"
#include "playlists/xtream_lists.h"

namespace lumeq::service {
namespace {

using test::texts;
using test::writeFile;

// An account as one line, or the problem.
QString described(const XtreamAccountReading& reading) {
    // A reading without an account prints as "! " and its problem, so every expected text that
    // starts with "!" is a refusal and never an account.
    if (!reading.account) return QStringLiteral("! ") + reading.problem;
    const XtreamAccount& a = *reading.account;
    // The fields are joined in a fixed order, so an account with no name line starts with " | ",
    // as the first and third cases show.
    return QStringList{a.name, a.server, a.username, a.password, a.output}.join(QStringLiteral(" | "));
}

TEST(XtreamAccount, FileTextsGiveTheAccountOrSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"server=http://tv.example:8080\nusername=ali\npassword=gizli\n", " | http://tv.example:8080 | ali | gizli | ts"},
        {"# benim hesabım\n\n  name = Benim TV \r\n server = https://tv.example/panel/ \r\nusername= ali\npassword =a=b c \noutput=M3U8\n",
         "Benim TV | https://tv.example/panel | ali | a=b c | m3u8"},
        {"server=tv.example:25461\nusername=ali\npassword=gizli", " | http://tv.example:25461 | ali | gizli | ts"},
        {"username=ali\npassword=gizli\n", "! hesap dosyasında server= yok"},
        {"server=ftp://tv.example\nusername=ali\npassword=gizli\n", "! server= bir http ya da https adresi değil"},
        {"server=http://tv.example/?x=1\nusername=ali\npassword=gizli\n", "! server= bir http ya da https adresi değil"},
        {"server=http://tv.example\npassword=gizli\n", "! hesap dosyasında username= yok"},
        {"server=http://tv.example\nusername=ali\npassword=\n", "! hesap dosyasında password= yok"},
        {"server=http://tv.example\nusername=ali\npassword=gizli\noutput=mp4\n", "! output= ts ya da m3u8 olmalı"},
        {"server=http://tv.example\nusername=ali\n\nsifre gizli\n", "! hesap dosyasının 4. satırı anlaşılmadı"},
        {"server=http://tv.example\nusername=ali\npasword=gizli\n", "! hesap dosyasının 3. satırı anlaşılmadı"},
        {"", "! hesap dosyasında server= yok"},
    };
    for (const Case& c : cases) {
        // On failure the trace prints the account text, so the failing case is known without an
        // index.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(described(parseXtreamAccount(QString::fromUtf8(c.text))).toStdString(), c.expected);
    }
}

// Only owner bits may be set: 0400 and 0700 pass, but any group or other bit fails, even
// write-only 0620 or read-only 0604.
TEST(XtreamAccount, AFileIsReadOnlyWhenItIsTheUsersAlone) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hesap.xtream"));
    writeFile(path, "server=http://tv.example\nusername=ali\npassword=gizli\n");
    struct Case {
        mode_t mode;
        bool read;
    } cases[] = {{0600, true}, {0400, true}, {0700, true}, {0640, false}, {0604, false}, {0620, false}, {0644, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // ASSERT stops the loop if chmod fails, so no reading is checked against a mode the file
        // never had.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        const XtreamAccountReading reading = readXtreamAccountFile(path);
        EXPECT_EQ(reading.account.has_value(), c.read);
        // A readable file leaves the problem as a null QString, not just an empty one.
        EXPECT_EQ(reading.problem, c.read ? QString() : QStringLiteral("hesap dosyasını başkaları da açabiliyor; chmod 600 ile yalnızca senin olmalı"));
    }
    EXPECT_EQ(readXtreamAccountFile(folder.filePath(QStringLiteral("yok.xtream"))).problem, QStringLiteral("dosya okunamadı"));
    // Another user's file, private or not, is not the user's account.
    ::chmod(QFile::encodeName(path).constData(), 0600);
    // chown to another uid needs root, so ordinary runs skip the ownership check.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    EXPECT_EQ(readXtreamAccountFile(path).problem, QStringLiteral("hesap dosyası başka bir kullanıcının"));
}

// Username and password are percent-encoded in both query and path: space becomes %20, '/' becomes
// %2F and '&' becomes %26. The stream address takes the output as its extension.
TEST(XtreamAccount, AddressesCarryTheAccountEncoded) {
    XtreamAccount account{{}, QStringLiteral("http://tv.example:8080"), QStringLiteral("ali veli"), QStringLiteral("a/b&c"), QStringLiteral("m3u8")};
    EXPECT_EQ(xtreamApiAddress(account, QStringLiteral("get_live_streams")),
              QStringLiteral("http://tv.example:8080/player_api.php?username=ali%20veli&password=a%2Fb%26c&action=get_live_streams"));
    EXPECT_EQ(xtreamStreamAddress(account, QStringLiteral("42")), QStringLiteral("http://tv.example:8080/live/ali%20veli/a%2Fb%26c/42.m3u8"));
    EXPECT_EQ(xtreamGuideAddress(account), QStringLiteral("http://tv.example:8080/xmltv.php?username=ali%20veli&password=a%2Fb%26c"));
    // With an empty name the label falls back to the file's name without its folder.
    EXPECT_EQ(xtreamAccountLabel(&account, QStringLiteral("/p/benim.xtream")), QStringLiteral("benim.xtream"));
    account.name = QStringLiteral("Benim TV");
    EXPECT_EQ(xtreamAccountLabel(&account, QStringLiteral("/p/benim.xtream")), QStringLiteral("Benim TV"));
}

// Now is fixed at 1'700'000'000, so an exp_date of 1'600'000'000 is already past and 1'800'000'000
// is still ahead.
TEST(XtreamStatus, TheProvidersAnswerSaysWhetherTheAccountGivesChannels) {
    const qint64 now = 1'700'000'000;
    struct Case {
        const char* answer;
        const char* problem;
    } cases[] = {
        {R"({"user_info":{"auth":1,"status":"Active","exp_date":"1800000000"},"server_info":{"timezone":"Europe/Istanbul"}})", ""},
        {R"({"user_info":{"auth":"1","status":"Active","exp_date":null}})", ""},
        {R"({"user_info":{"auth":0}})", "hesap reddedildi"},
        {R"({"user_info":{"auth":1,"status":"Expired","exp_date":"1600000000"}})", "hesabın süresi dolmuş"},
        {R"({"user_info":{"auth":1,"status":"Active","exp_date":1600000000}})", "hesabın süresi dolmuş"},
        {R"({"user_info":{"auth":1,"status":"Disabled"}})", "hesap kapatılmış"},
        {R"({"user_info":{"auth":1,"status":"Banned"}})", "hesap engellenmiş"},
        {R"({"user_info":{"auth":1,"status":"Trial\nx"}})", "hesap kullanılamıyor (Trial x)"},
        {"<html>bakım</html>", "sağlayıcının yanıtı anlaşılmadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(parseXtreamStatus(QByteArray(c.answer), now).problem.toStdString(), c.problem);
    }
    // The time zone comes from server_info in the same answer that gives the problem.
    EXPECT_EQ(parseXtreamStatus(cases[0].answer, now).timeZone, QStringLiteral("Europe/Istanbul"));
    // HTTP 401 and 403 count as the provider refusing the account; 404 does not.
    EXPECT_TRUE(refusesAccount(401));
    EXPECT_TRUE(refusesAccount(403));
    EXPECT_FALSE(refusesAccount(404));
}

// The shared account has output ts, so every expected address below ends in .ts.
const XtreamAccount account{QStringLiteral("Benim TV"), QStringLiteral("http://tv.example"), QStringLiteral("ali"),
                            QStringLiteral("gizli"), QStringLiteral("ts")};

// One category id is a string and one is a number; both still match the streams' string category
// ids.
const QByteArray categories = R"([{"category_id":"7","category_name":"Spor"},{"category_id":3,"category_name":"Haber"}])";
// num, stream_id and tv_archive come as numbers or strings. The entry without stream_id is
// dropped, and category 99 matches no group.
const QByteArray streams = R"([
  {"num":5,"name":"Spor Bir","stream_id":501,"category_id":"7","epg_channel_id":"spor1.tr",
   "stream_icon":"http://logo.example/s1.png","tv_archive":1,"tv_archive_duration":3},
  {"num":"2","name":"Haber Bir","stream_id":"201","category_id":"3","epg_channel_id":"","stream_icon":"","tv_archive":0},
  {"num":9,"name":"Gruptan Yoksun","stream_id":901,"category_id":"99"},
  {"num":1,"name":"Kimliksiz","category_id":"3"},
  {"num":4,"name":"Spor İki","stream_id":502,"category_id":"7","tv_archive":"1","tv_archive_duration":"7"}])";

std::vector<std::string> described(const Playlist& playlist) {
    std::vector<std::string> lines;
    for (const PlaylistEntry& e : playlist.entries)
        lines.push_back(QStringList{e.group, e.channelNumber, e.name, e.address, e.tvgId, e.logo, e.catchup.mode == CatchupMode::Xc ? QStringLiteral("xc") : QString(),
                                    QString::number(e.catchup.days)}
                            .join(QStringLiteral(" | "))
                            .toStdString());
    return lines;
}

// Groups follow the category list's order (Spor before Haber). Within a group, entries sort by
// number, so Spor İki (4) comes before Spor Bir (5). An entry with no group comes last.
TEST(XtreamLists, GroupsInTheProvidersOrderChannelsByNumberWithWhatCatchUpNeeds) {
    const Playlist playlist = readXtreamLists(account, categories, streams);
    EXPECT_EQ(described(playlist), (std::vector<std::string>{
        "Spor | 4 | Spor İki | http://tv.example/live/ali/gizli/502.ts |  |  | xc | 7",
        "Spor | 5 | Spor Bir | http://tv.example/live/ali/gizli/501.ts | spor1.tr | http://logo.example/s1.png | xc | 3",
        "Haber | 2 | Haber Bir | http://tv.example/live/ali/gizli/201.ts |  |  |  | 0",
        " | 9 | Gruptan Yoksun | http://tv.example/live/ali/gizli/901.ts |  |  |  | 0",
    }));
    // gtest builds the streamed message only when the check fails, and then problems has at least
    // one text, so [0] exists.
    EXPECT_TRUE(playlist.problems.isEmpty()) << texts(playlist.problems)[0];
    EXPECT_TRUE(playlist.entries.front().playable);

    PlaylistLimits two;
    two.entries = 2;
    // A limit of two entries cuts the playlist to two.
    EXPECT_EQ(readXtreamLists(account, categories, streams, two).entries.size(), 2u);
    // Unreadable lists give one problem each, in the order categories then streams, and then the
    // empty-list problem.
    EXPECT_EQ(texts(readXtreamLists(account, "<html>", "<html>").problems),
              (std::vector<std::string>{"kategori listesi anlaşılmadı", "kanal listesi anlaşılmadı", "listede kanal yok"}));
}

class XtreamAccountRead : public testing::Test {
protected:
    // Without copies the two file paths name files that do not exist, as before any successful
    // fetch.
    AccountToRead toRead(bool withCopies) {
        AccountToRead read;
        read.source = QStringLiteral("/p/benim.xtream");
        read.account = account;
        read.categoriesFile = folder_.filePath(QStringLiteral("categories"));
        read.streamsFile = folder_.filePath(QStringLiteral("streams"));
        if (withCopies) {
            writeFile(read.categoriesFile, categories);
            writeFile(read.streamsFile, streams);
        }
        // Catch-up entries take this time zone from the status.
        read.status.timeZone = QStringLiteral("Europe/Istanbul");
        return read;
    }

    QTemporaryDir folder_;
};

// A status problem drops the guide address but keeps the copies' channels. A fetch problem with
// copies adds a note to its text, and without copies it appears alone.
TEST_F(XtreamAccountRead, SaysOneProblemAndKeepsTheLastGoodChannels) {
    struct Case {
        const char* name;
        bool copies;
        const char* status;
        const char* fetch;
        size_t entries;
        std::vector<std::string> problems;
        bool guide;
    } cases[] = {
        {"fine", true, "", "", 4, {}, true},
        {"fine, first fetch still under way", false, "", "", 0, {}, true},
        {"expired with copies", true, "hesabın süresi dolmuş", "", 4, {"hesabın süresi dolmuş"}, false},
        {"refused, never fetched", false, "hesap reddedildi", "", 0, {"hesap reddedildi"}, false},
        {"down with copies", true, "", "adres açılamadı (HTTP 503)", 4,
         {"adres açılamadı (HTTP 503); son alınan kopya gösteriliyor"}, true},
        {"down, never fetched", false, "", "adres yanıt vermedi", 0, {"adres yanıt vermedi"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccountToRead read = toRead(c.copies);
        read.status.problem = QString::fromUtf8(c.status);
        read.fetchProblem = QString::fromUtf8(c.fetch);
        const Playlist playlist = readAccount(read);
        // The source is the account's name whatever the problem.
        EXPECT_EQ(playlist.source, QStringLiteral("Benim TV"));
        EXPECT_EQ(playlist.entries.size(), c.entries);
        EXPECT_EQ(texts(playlist.problems), c.problems);
        EXPECT_EQ(playlist.guideAddresses,
                  c.guide ? QStringList{QStringLiteral("http://tv.example/xmltv.php?username=ali&password=gizli")} : QStringList{});
        for (const PlaylistEntry& entry : playlist.entries)
            if (entry.catchup.mode != CatchupMode::None) {
                EXPECT_EQ(entry.catchup.timeZone, "Europe/Istanbul");
            }
        // Removing the copies keeps each case's files its own; toRead writes them again only for
        // cases that ask for them.
        QFile::remove(read.categoriesFile);
        QFile::remove(read.streamsFile);
    }
}

// Copies are written, yet a failed account file yields no entries and the source falls back to the
// file's name.
TEST_F(XtreamAccountRead, AFileThatGivesNoAccountGivesItsProblemAlone) {
    AccountToRead read = toRead(true);
    read.account.reset();
    read.accountProblem = QStringLiteral("hesap dosyasında password= yok");
    const Playlist playlist = readAccount(read);
    EXPECT_EQ(playlist.source, QStringLiteral("benim.xtream"));
    EXPECT_TRUE(playlist.entries.empty());
    EXPECT_TRUE(playlist.guideAddresses.isEmpty());
    EXPECT_EQ(playlist.problems, QStringList{read.accountProblem});
}

}  // namespace
}  // namespace lumeq::service
