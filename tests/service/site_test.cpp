/*
 * Drives a Site directly through its answer methods for the pages', maker's and radio's ports,
 * with no listening server. The fixture builds the Site over a temporary folder that holds the
 * built-in loops, the favourites file and logo files, and each test sets user channels from
 * playlists. get and post build requests, and answers that come later are read through
 * LaterClient, which hands the site one end of a loopback connection. The tests cover
 * host-dependent links, the JSON lists and when they are made, favourites, logos, HLS and MPEG-TS
 * channels, the radio port, channel and archive redirects and the guide's limits.
 */
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include "builtin/builtin_channels.h"
#include "builtin/loop_cache.h"
#include "builtin/loop_recipes.h"
#include "guide/guide_book.h"
#include "list_page_data.h"
#include "loop_fixtures.h"
#include "net/checked_network.h"
#include "net/icy.h"
#include "playlists/channel_link.h"
#include "playlists/favourites.h"
#include "relay/stream_relay.h"
#include "site/site.h"
#include "user_channels_of.h"

namespace lumeq::service {

namespace {

// The path is the target's part before '?', percent-decoded. The default host is the fixture's
// pages port. A null host sends no Host header, which is the case the list test uses for a missing
// one.
HttpRequest get(const QByteArray& target, const QByteArray& host = "127.0.0.1:8470", const HttpRequest::Headers& extra = {}) {
    HttpRequest request;
    request.method = "GET";
    request.target = target;
    request.path = QUrl::fromPercentEncoding(target.split('?').constFirst());
    if (!host.isNull()) request.headers.append({"host", host});
    request.headers += extra;
    return request;
}

// The first channel that channelsOfKind gives for the kind; the catalogue must hold one.
const Channel& firstOf(ChannelKind kind) {
    return *channelsOfKind(kind).at(0);
}

// The client's end of an answer that comes later: the site is handed a loopback connection of
// the test's own and writes the answer into it when it has one.
class LaterClient {
public:
    // Listens on a free loopback port, connects the client and waits up to 20 seconds for the
    // connection. It then gives the server's end to the response's later callback, which writes
    // the answer into it.
    explicit LaterClient(const HttpResponse& response) {
        EXPECT_TRUE(bool(response.later));
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        client_.connectToHost(QHostAddress::LocalHost, server_.serverPort());
        EXPECT_TRUE(server_.waitForNewConnection(20000));
        response.later(server_.nextPendingConnection());
    }

    // What has come so far.
    QByteArray received() {
        // Runs the event loop for up to 10 ms so the socket can take in data, then appends what
        // arrived to raw_.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return raw_ += client_.readAll();
    }

    // The answer's body once the site has closed the connection; empty at the time-out.
    QByteArray body() {
        // Reads until the site closes the connection or 20 seconds pass, then once more for data
        // that came with the close, then checks the status line. The body is what follows the
        // first CRLF CRLF; an answer without one gives an empty body.
        const QDeadlineTimer deadline(20000);
        while (client_.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) received();
        received();
        EXPECT_TRUE(raw_.startsWith("HTTP/1.1 200 ")) << raw_.left(200).toStdString();
        const qsizetype headEnd = raw_.indexOf("\r\n\r\n");
        return headEnd < 0 ? QByteArray() : raw_.mid(headEnd + 4);
    }

private:
    QTcpServer server_;
    QTcpSocket client_;
    // Everything received so far; received() only appends to it.
    QByteArray raw_;
};

// The body of an answer, whether it comes at once or later.
QByteArray answerBody(const HttpResponse& response) {
    // The temporary LaterClient lives until body() has returned, so its sockets stay open while it
    // reads.
    return response.later ? LaterClient(response).body() : response.body;
}

// The names of the channels of a list, in its order.
QStringList listedNames(const QByteArray& json) {
    // Flattens the groups in their order, taking each channel's name.
    QStringList names;
    for (const QJsonValue group : QJsonDocument::fromJson(json)[QStringLiteral("groups")].toArray())
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray()) names += channel[QStringLiteral("name")].toString();
    return names;
}

class SiteTest : public testing::Test {
protected:
    // Every file the fixture writes goes into live_, so a temporary folder that failed ends the
    // test here.
    void SetUp() override { ASSERT_TRUE(live_.isValid()); }

    void writeLive(const QString& name, const QByteArray& content) {
        QFile file(live_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The built-in channels on air from loops written by hand into their cache, as if encoded.
    void putBuiltinOnAir() {
        // For each catalogue channel, a loop goes where LoopCache over live_ expects that
        // channel's recipe: a TS loop for TV channels and an MP3 loop otherwise. The loops are
        // written before start() so they are in place when the channels start.
        for (const Channel& channel : channelCatalog()) {
            QFile loop(LoopCache(live_.path(), {}).fileFor(loopRecipe(channel)));
            ASSERT_TRUE(loop.open(QIODevice::WriteOnly));
            loop.write(isTv(channel) ? test::tsLoop(10) : test::mp3Loop(400));
        }
        builtin_.start();
        builtinOn_ = true;
    }

    // Declared before builtin_ and favourites_, whose initialisers use its path, so it exists when
    // they are made.
    QTemporaryDir live_;
    BuiltinChannels builtin_{{QStringLiteral("ffmpeg-not-needed"), live_.path()}};
    // Read by the Site's getter on each request. Set to false, it makes the built-in channels look
    // absent, which the not-on-air test uses.
    bool builtinOn_ = true;
    // Like userEntry, but with a user agent and no group; completeEntry runs on it as on the
    // others.
    static PlaylistEntry entry(const QString& name, const QString& address, const QString& userAgent = {}) {
        PlaylistEntry made;
        made.name = name;
        made.address = address;
        made.userAgent = userAgent;
        completeEntry(made);
        return made;
    }

    // Its address has a space in the query, which the channel link's redirect must send as %20.
    const PlaylistEntry plain_ = entry(QStringLiteral("Haber TV"), QStringLiteral("https://tv.example/haber/index.m3u8?t=1 2"));
    // Its user agent makes its link go through the relay instead of straight to the stream.
    const PlaylistEntry picky_ =
        entry(QStringLiteral("Spor TV"), QStringLiteral("http://tv.example/spor.ts"), QStringLiteral("Agent/1"));
    // Not a network stream, so it gets no link in the list and a 404 at its channel path.
    const PlaylistEntry unplayable_ = entry(QStringLiteral("Yerel"), QStringLiteral("file:///etc/passwd"));
    UserChannels userChannels_;
    CheckedNetwork network_;
    // Declared after userChannels_ and network_, the members it is built from.
    StreamRelay relay_{userChannels_, network_};
    GuideBook guide_;
    Favourites favourites_{live_.filePath(QStringLiteral("data/favourites.json"))};
    QHash<QString, QString> logoFiles_;
    // Ports in the order pages, maker, radio, as the tests' Host headers use them. The getter
    // gives no built-in channels while builtinOn_ is false, logos are looked up in logoFiles_ by
    // their address, and the last callback says whether any playlist source is set.
    Site site_{{8470, 8471, 8472},
               [this]() -> const BuiltinChannels* { return builtinOn_ ? &builtin_ : nullptr; },
               userChannels_,
               {guide_, favourites_, [this](const QString& address) { return logoFiles_.value(address); }, [] { return false; },
                [this] { return !userChannels_.sources().isEmpty(); }},
               relay_};
};

TEST_F(SiteTest, ListLinksFollowTheHostTheClientUsed) {
    struct Case {
        QByteArray host;
        QString list;
        QString radio;
    };
    const Case cases[] = {
        {"localhost:9000", QStringLiteral("http://localhost:9000/livetv/list1.php#http://localhost:9000/live/"),
         QStringLiteral("#http://localhost:8472/")},
        {"[::1]:8470", QStringLiteral("http://[::1]:8470/livetv/list1.php#http://[::1]:8470/live/"),
         QStringLiteral("#http://[::1]:8472/")},
        // No port: the one the service listens on. Missing or odd: its own address.
        {"localhost", QStringLiteral("http://localhost:8470/livetv/list1.php#"), QStringLiteral("#http://localhost:8472/")},
        {QByteArray(), QStringLiteral("http://127.0.0.1:8470/livetv/list1.php#"), QStringLiteral("#http://127.0.0.1:8472/")},
        {"x\"><script>", QStringLiteral("http://127.0.0.1:8470/livetv/list1.php#"), QStringLiteral("#http://127.0.0.1:8472/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        const HttpResponse response = site_.answerService(get("/livetv/list1.php", c.host));
        ASSERT_EQ(response.status, 200);
        const QString page = QString::fromUtf8(response.body);
        // The page's links, as its script makes them where it is shown.
        QString hrefs;
        int links = 0;
        for (const ListedChannel& channel : listedChannels(response.body, c.list.left(c.list.indexOf(QLatin1Char('#'))))) {
            ++links;
            EXPECT_TRUE(channel.href.startsWith(c.list.left(c.list.indexOf(QLatin1Char('#')) + 1)));
            hrefs += channel.href + QLatin1Char(' ');
        }
        // One link per catalogue channel.
        EXPECT_EQ(links, int(channelCatalog().size()));
        EXPECT_TRUE(hrefs.contains(c.list));
        EXPECT_TRUE(hrefs.contains(c.radio));
        // The odd host's markup must not reach the page; for that host the page falls back to the
        // service's own address.
        EXPECT_FALSE(page.contains(QStringLiteral("\"><script>")));
    }
}

// An entry in a named group, passed through completeEntry like the fixture's entries.
PlaylistEntry userEntry(const QString& name, const QString& address, const QString& group) {
    PlaylistEntry entry;
    entry.name = name;
    entry.address = address;
    entry.group = group;
    completeEntry(entry);
    return entry;
}

// The target is decoded as for a GET, and the default host is used.
HttpRequest post(const QByteArray& target, const QByteArray& body) {
    HttpRequest request = get(target);
    request.method = "POST";
    request.body = body;
    return request;
}

TEST_F(SiteTest, UserListIsAPageWithoutDataAndItsChannelsComeAsJson) {
    const QString hostile = QStringLiteral("\"><img src=x onerror=alert(1)></script>");
    Playlist playlist;
    playlist.source = QStringLiteral("benim.m3u");
    playlist.entries = {userEntry(QStringLiteral("Haber TV"), QStringLiteral("http://tv.example/haber/index.m3u8"), QStringLiteral("Haber")),
                        userEntry(hostile, QStringLiteral("http://tv.example/x.ts"), QStringLiteral("Spor")),
                        userEntry(QStringLiteral("Yerel"), QStringLiteral("file:///etc/passwd"), QStringLiteral("Haber"))};
    // Reported in the list's notices, prefixed with the playlist's file name.
    playlist.problems = {QStringLiteral("2 satır okunamadı")};
    userChannels_.setSource(QStringLiteral("/x/benim.m3u"), playlist);
    // The site learns of the new playlist only through this call.
    site_.userListChanged();

    const HttpResponse page = site_.answerService(get("/livetv/list1.php", "localhost:9000"));
    ASSERT_EQ(page.status, 200);
    // The page names the JSON address and carries no channel name.
    EXPECT_TRUE(page.body.contains("/livetv/list1.json"));
    EXPECT_FALSE(page.body.contains("Haber TV"));

    // The host differs from the default, so the answer may come later; answerBody reads it either
    // way.
    const QByteArray list = answerBody(site_.answerService(get("/livetv/list1.json", "localhost:9000")));
    const QJsonObject json = QJsonDocument::fromJson(list).object();
    EXPECT_EQ(json[QStringLiteral("notices")].toArray(), QJsonArray{QStringLiteral("Listede sorun: benim.m3u: 2 satır okunamadı")});
    const QJsonArray groups = json[QStringLiteral("groups")].toArray();
    ASSERT_EQ(groups.size(), 2);
    // Groups in the order they first come, each with its entries in the playlist's order.
    EXPECT_EQ(groups[0][QStringLiteral("name")].toString(), QStringLiteral("Haber"));
    const QJsonArray news = groups[0][QStringLiteral("channels")].toArray();
    ASSERT_EQ(news.size(), 2);
    // The link is the asking host followed by the channel's path, whose last part is the entry's
    // name percent-encoded.
    EXPECT_EQ(news[0][QStringLiteral("link")].toString(),
              QStringLiteral("http://localhost:9000") + channelPath(channelId(playlist.entries[0]), playlist.entries[0]));
    EXPECT_TRUE(news[0][QStringLiteral("link")].toString().endsWith(QStringLiteral("/Haber%20TV.m3u8")));
    EXPECT_FALSE(news[1].toObject().contains(QStringLiteral("link")));  // not a network stream
    // The hostile name comes back unchanged, as data.
    EXPECT_EQ(groups[1][QStringLiteral("channels")][0][QStringLiteral("name")].toString(), hostile);
    // The hostile name travels as JSON data only: no raw markup in the document.
    EXPECT_FALSE(list.contains("</script>"));
    // The whole list, not only a first screenful.
    EXPECT_TRUE(json[QStringLiteral("whole")].toBool());

    // A first screenful: so many of the playlists' channels, and the favourites wherever they stand.
    // The favourites come in the order they were marked, those of channels not on the list left out.
    QString error;
    // Marked in this order: the hostile entry, an id on no list, then the first entry. The answer
    // below keeps that order and drops the unknown id.
    for (const QString& id : {channelId(playlist.entries[1]), QStringLiteral("0123456789abcdef"), channelId(playlist.entries[0])})
        ASSERT_TRUE(favourites_.set(id, true, &error)) << error.toStdString();
    // At the default host, whose list was made at userListChanged, the answer comes at once, so
    // its body is read directly.
    const QByteArray first = site_.answerService(get("/livetv/list1.json?first=1")).body;
    EXPECT_FALSE(QJsonDocument::fromJson(first)[QStringLiteral("whole")].toBool());
    EXPECT_EQ(listedNames(first), (QStringList{QStringLiteral("Haber TV"), hostile}));
    EXPECT_EQ(QJsonDocument::fromJson(first)[QStringLiteral("favourites")].toArray(),
              (QJsonArray{channelId(playlist.entries[1]), channelId(playlist.entries[0])}));
}

TEST_F(SiteTest, TheListIsAnsweredOnceThePlaylistsAreReadAndMadeForEachAddressItIsAskedBy) {
    userChannels_.setSource(QStringLiteral("/test/kanallar.m3u"), playlistOf({plain_, picky_}));
    const QStringList names{plain_.name, picky_.name};
    // Asked before the playlists are read, the first screenful too: the whole list, once they are.
    LaterClient whole(site_.answerService(get("/livetv/list1.json")));
    LaterClient screenful(site_.answerService(get("/livetv/list1.json?first=1")));
    // Gives a list answered too early time to arrive, so the empty check below means something.
    QTest::qWait(200);
    EXPECT_TRUE(whole.received().isEmpty());
    site_.userListChanged();
    EXPECT_EQ(listedNames(whole.body()), names);
    EXPECT_EQ(listedNames(screenful.body()), names);

    // Made at the change for the player's own address: at once from then on. Another address
    // gets a list of its own, with its links.
    const HttpResponse own = site_.answerService(get("/livetv/list1.json"));
    // The default host's list was made at the change, so this answer is not deferred.
    ASSERT_FALSE(bool(own.later));
    EXPECT_EQ(listedNames(own.body), names);
    const QByteArray other = answerBody(site_.answerService(get("/livetv/list1.json", "localhost:8470")));
    EXPECT_TRUE(other.contains("\"link\":\"http://localhost:8470/ch/")) << other.toStdString();

    // A change: the list is made anew, and whoever asks meanwhile waits for the new one.
    userChannels_.setSource(QStringLiteral("/test/kanallar.m3u"), playlistOf({plain_}));
    site_.userListChanged();
    // answerBody waits if the answer is deferred while the new list is made.
    EXPECT_EQ(listedNames(answerBody(site_.answerService(get("/livetv/list1.json")))), QStringList{plain_.name});
}

TEST_F(SiteTest, FavouritesAreKeptByIdInTheirFileForChannelsOfTheLists) {
    userChannels_.setSource(QStringLiteral("/test/kanallar.m3u"), playlistOf({plain_}));
    const QString id = channelId(plain_);
    // The site expects a JSON object with the channel id and the wanted state.
    const QByteArray mark = "{\"id\": \"" + id.toLatin1() + "\", \"favourite\": true}";
    const HttpResponse set = site_.answerService(post("/livetv/favourites", mark));
    ASSERT_EQ(set.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(set.body)[QStringLiteral("favourites")].toArray(), QJsonArray{id});
    // A fresh Favourites over the same file shows that the mark was written to it.
    EXPECT_EQ(Favourites(live_.filePath(QStringLiteral("data/favourites.json"))).ids(), QStringList{id});

    // An id shaped as a path, a mark without its state, and a body that is not JSON are each
    // refused as bad requests.
    for (const QByteArray& body : {QByteArray(R"({"id": "../../etc", "favourite": true})"), "{\"id\": \"" + id.toLatin1() + "\"}",
                                   QByteArray("not json")})
        EXPECT_EQ(site_.answerService(post("/livetv/favourites", body)).status, 400) << body.toStdString();
    // Well made, but no list has that channel.
    EXPECT_EQ(site_.answerService(post("/livetv/favourites", R"({"id": "0123456789abcdef", "favourite": true})")).status, 404);
    // The favourites address takes only POST, and the list page only GET.
    EXPECT_EQ(site_.answerService(get("/livetv/favourites")).status, 405);
    EXPECT_EQ(site_.answerService(post("/livetv/list1.php", "{}")).status, 405);
    // None of the refused requests changed the file.
    EXPECT_EQ(Favourites(live_.filePath(QStringLiteral("data/favourites.json"))).ids(), QStringList{id});

    ASSERT_EQ(site_.answerService(post("/livetv/favourites", "{\"id\": \"" + id.toLatin1() + "\", \"favourite\": false}")).status, 200);
    EXPECT_TRUE(Favourites(live_.filePath(QStringLiteral("data/favourites.json"))).ids().isEmpty());
}

TEST_F(SiteTest, LogosArePicturesServedFromTheServiceItself) {
    PlaylistEntry withLogo = userEntry(QStringLiteral("Logolu"), QStringLiteral("http://tv.example/a.m3u8"), {});
    withLogo.logo = QStringLiteral("http://img.example/a.png");
    PlaylistEntry withPage = userEntry(QStringLiteral("Sayfa"), QStringLiteral("http://tv.example/b.m3u8"), {});
    withPage.logo = QStringLiteral("http://img.example/b.svg");
    Playlist playlist;
    playlist.entries = {withLogo, withPage};
    userChannels_.setSource(QStringLiteral("/p.m3u"), playlist);
    // Starts as a PNG file does, followed by filler bytes.
    writeLive(QStringLiteral("a.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(20, 'x'));
    // An SVG that can carry script; its logo is refused with 404 even though the file exists.
    writeLive(QStringLiteral("b.svg"), "<svg xmlns='http://www.w3.org/2000/svg'><script>alert(1)</script></svg>");
    // Maps each logo's address to its file, which is what the Site's logo callback reads.
    logoFiles_ = {{withLogo.logo, live_.filePath(QStringLiteral("a.png"))}, {withPage.logo, live_.filePath(QStringLiteral("b.svg"))}};

    const HttpResponse png = site_.answerService(get("/logo/" + channelId(withLogo).toLatin1()));
    EXPECT_EQ(png.status, 200);
    EXPECT_EQ(png.contentType, "image/png");
    // nosniff keeps a browser to the declared image type.
    EXPECT_TRUE(png.headers.contains(qMakePair(QByteArray("X-Content-Type-Options"), QByteArray("nosniff"))));
    EXPECT_EQ(site_.answerService(get("/logo/" + channelId(withPage).toLatin1())).status, 404);
    // An id of no channel.
    EXPECT_EQ(site_.answerService(get("/logo/0000000000000000")).status, 404);
}

TEST_F(SiteTest, PlaylistGoesAsMadeOrWithTheTitleBlockWhenIcyIsAsked) {
    putBuiltinOnAir();
    const Channel& hls = firstOf(ChannelKind::HlsTv);
    // The channel's name is percent-encoded, e.g. a space becomes %20.
    const QByteArray target = "/live/" + QUrl::toPercentEncoding(hls.name) + ".m3u8";

    const HttpResponse plain = site_.answerService(get(target));
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(plain.contentType, "application/vnd.apple.mpegurl");
    EXPECT_TRUE(plain.body.startsWith("#EXTM3U\n"));
    // The playlist lists TS segments, so its last line ends in .ts.
    EXPECT_TRUE(plain.body.endsWith(".ts\n"));

    const HttpResponse icy = site_.answerService(get(target, "127.0.0.1:8470", {{"icy-metadata", "1"}}));
    EXPECT_EQ(icy.status, 200);
    const QByteArray block = icyMetadataBlock(hls.name);
    // When asked with icy-metadata: 1, the playlist is followed by the title block, and
    // icy-metaint gives the bytes before it. For example, a 200-byte playlist and a 33-byte block
    // make a 233-byte body with icy-metaint 200.
    EXPECT_TRUE(icy.body.endsWith(block));
    EXPECT_TRUE(icy.headers.contains(qMakePair(QByteArray("icy-metaint"), QByteArray::number(icy.body.size() - block.size()))));
}

TEST_F(SiteTest, ChannelsNotYetOnAirAskToComeBackAndOffOnesAreNotFound) {
    const QByteArray targets[] = {"/live/" + QUrl::toPercentEncoding(firstOf(ChannelKind::HlsTv).name) + ".m3u8",
                                  "/tv/" + QUrl::toPercentEncoding(firstOf(ChannelKind::TsTv).name) + ".ts"};
    for (const QByteArray& target : targets) {
        SCOPED_TRACE(target.toStdString());
        // builtin_ was never started in this test, so the channel is known but not on air, which
        // gives 503.
        EXPECT_EQ(site_.answerService(get(target)).status, 503);
        builtinOn_ = false;
        // With builtinOn_ false the Site gets no built-in channels, and the same target is not
        // found.
        EXPECT_EQ(site_.answerService(get(target)).status, 404);
        // Restored for the next target.
        builtinOn_ = true;
    }
    EXPECT_EQ(site_.answerRadio(get("/" + QUrl::toPercentEncoding(firstOf(ChannelKind::Radio).name) + ".mp3", "127.0.0.1:8472"))
                  .status,
              503);
}

TEST_F(SiteTest, SegmentsAreThoseOfTheHlsChannelsLoopsAndNothingElseIs) {
    putBuiltinOnAir();
    const QByteArray playlist =
        site_.answerService(get("/live/" + QUrl::toPercentEncoding(firstOf(ChannelKind::HlsTv).name) + ".m3u8")).body;
    // The playlist's last line names a segment, e.g. lumeq-haber-42.ts.
    const QByteArray listed = playlist.trimmed().split('\n').constLast();
    ASSERT_TRUE(listed.startsWith("lumeq-haber-")) << playlist.toStdString();
    const HttpResponse segment = site_.answerService(get("/live/" + listed));
    EXPECT_EQ(segment.status, 200);
    EXPECT_EQ(segment.contentType, "video/mp2t");
    ASSERT_FALSE(segment.body.isEmpty());
    EXPECT_EQ(segment.body.mid(0, 3), QByteArray("\x47\x40\x00", 3)) << "a segment starts at a programme table";

    // Drops the 12 characters of lumeq-haber- and the .ts, so lumeq-haber-42.ts gives 42.
    const QByteArray number = listed.mid(12).chopped(3);
    // A sequence number 100 past the one listed.
    const QByteArray future = "/live/lumeq-haber-" + QByteArray::number(number.toLongLong() + 100) + ".ts";
    // Each must be refused: a future segment, another number, the same number under another
    // prefix, a file that is no segment, and paths that climb with .. whether written plainly or
    // percent-encoded.
    for (const QByteArray& target : {future, QByteArray("/live/lumeq-haber-7.ts"), "/live/lumeq-belgesel-" + number + ".ts",
                                     QByteArray("/live/secret.txt"), "/live/../live/" + listed, QByteArray("/live/%2e%2e/x-1.ts")})
        EXPECT_EQ(site_.answerService(get(target)).status, 404) << target.toStdString();
}

TEST_F(SiteTest, MpegTsChannelIsAStreamWithIcyIntervalWhenAsked) {
    putBuiltinOnAir();
    const QByteArray target = "/tv/" + QUrl::toPercentEncoding(firstOf(ChannelKind::TsTv).name) + ".ts";
    const HttpResponse plain = site_.answerService(get(target));
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(plain.contentType, "video/mp2t");
    EXPECT_TRUE(bool(plain.stream));
    // Without icy-metadata, no title interval is announced.
    EXPECT_FALSE(plain.headers.contains(qMakePair(QByteArray("icy-metaint"), QByteArray("8192"))));
    const HttpResponse icy = site_.answerService(get(target, "127.0.0.1:8470", {{"icy-metadata", "1"}}));
    // When asked for, the ICY interval is 8192 bytes.
    EXPECT_TRUE(icy.headers.contains(qMakePair(QByteArray("icy-metaint"), QByteArray("8192"))));
}

TEST_F(SiteTest, TheRadioPortServesTheStationsAndNothingElse) {
    putBuiltinOnAir();
    // Each station must be served on the radio port with its name in icy-name and an 8192-byte
    // interval, and refused on the pages' port.
    for (const Channel* station : channelsOfKind(ChannelKind::Radio)) {
        SCOPED_TRACE(station->name.toStdString());
        const QByteArray target = "/" + QUrl::toPercentEncoding(station->name) + ".mp3";
        const HttpResponse icy = site_.answerRadio(get(target, "127.0.0.1:8472", {{"icy-metadata", "1"}}));
        EXPECT_EQ(icy.status, 200);
        EXPECT_EQ(icy.contentType, "audio/mpeg");
        EXPECT_TRUE(bool(icy.stream));
        EXPECT_TRUE(icy.headers.contains(qMakePair(QByteArray("icy-name"), station->name.toUtf8())));
        EXPECT_TRUE(icy.headers.contains(qMakePair(QByteArray("icy-metaint"), QByteArray("8192"))));
        EXPECT_EQ(site_.answerService(get(target)).status, 404) << "a station on the pages' port";
    }
    // TV channels, an unknown station and the root are not served on the radio port.
    const QByteArray others[] = {"/tv/" + QUrl::toPercentEncoding(firstOf(ChannelKind::TsTv).name) + ".ts",
                                 "/live/" + QUrl::toPercentEncoding(firstOf(ChannelKind::HlsTv).name) + ".m3u8",
                                 "/Yok%20Radyo.mp3", "/"};
    for (const QByteArray& target : others)
        EXPECT_EQ(site_.answerRadio(get(target, "127.0.0.1:8472")).status, 404) << target.toStdString();
}

TEST_F(SiteTest, ChannelLinkSendsThePlayerOnToTheStreamOrToTheRelay) {
    userChannels_.setSource(QStringLiteral("/test/kanallar.m3u"), playlistOf({plain_, picky_, unplayable_}));
    struct Case {
        QString path;
        int status;
        QByteArray location;
    };
    // The part after the id is not checked, so any name gives the same redirect; a link without
    // that part is not found.
    const Case cases[] = {
        {channelPath(channelId(plain_), plain_), 302, "https://tv.example/haber/index.m3u8?t=1%202"},
        {QStringLiteral("/ch/") + channelId(plain_) + QStringLiteral("/any name at all"), 302,
         "https://tv.example/haber/index.m3u8?t=1%202"},
        {channelPath(channelId(picky_), picky_), 302, "/relay/" + channelId(picky_).toUtf8()},
        {channelPath(channelId(unplayable_), unplayable_), 404, ""},
        {QStringLiteral("/ch/0123456789abcdef/Nothing.m3u8"), 404, ""},
        {QStringLiteral("/ch/") + channelId(plain_), 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // QUrl encodes the path's spaces and other characters, as a player would send them.
        const HttpResponse response = site_.answerService(get(QUrl(c.path).toEncoded()));
        EXPECT_EQ(response.status, c.status);
        // The location is expected as the first header. A 404 has none, and value(0) then gives an
        // empty pair, which matches the empty location.
        EXPECT_EQ(response.headers.value(0).second, c.location);
    }
}

// The same link with a programme's times goes to the programme in the channel's archive while
// the archive holds it, and nowhere else.
TEST_F(SiteTest, GuideWindowIsRefusedUnlessItIsAtMostADayOfAtMostThreeHundredChannels) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Builds a guide request for ids k0 to k(ids-1); e.g. window(t, t+60, 2) gives
    // from=t&to=t+60&ids=k0,k1.
    const auto window = [](qint64 from, qint64 to, int ids) {
        QStringList names;
        for (int i = 0; i < ids; ++i) names += QStringLiteral("k%1").arg(i);
        return QStringLiteral("/livetv/guide.json?from=%1&to=%2&ids=%3").arg(from).arg(to).arg(names.join(u',')).toUtf8();
    };
    // Both limits are inclusive: exactly 86400 seconds and exactly 300 ids are answered, and one
    // more of either is refused.
    const struct {
        const char* what;
        QByteArray target;
        int status;
    } cases[] = {
        {"six hours of two channels", window(now, now + 6 * 3600, 2), 200},
        {"a whole day", window(now, now + 86400, 1), 200},
        {"more than a day", window(now, now + 86400 + 1, 1), 400},
        {"ending before it begins", window(now, now - 1, 1), 400},
        {"the ends of the 64-bit range, whose difference overflows", window(INT64_MIN, INT64_MAX, 1), 400},
        {"three hundred channels", window(now, now + 3600, 300), 200},
        {"three hundred and one", window(now, now + 3600, 301), 400},
        {"times that are no numbers", "/livetv/guide.json?from=dün&to=yarın&ids=k1", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(site_.answerService(get(c.target)).status, c.status);
    }
}

TEST_F(SiteTest, ArchiveLinkSendsThePlayerToTheProgrammeWhileTheArchiveHoldsIt) {
    // Its archive is kept two days, which is the depth the list below reports.
    PlaylistEntry archived = entry(QStringLiteral("Arşivli"), QStringLiteral("http://fl.example/ch1/index.m3u8"));
    archived.catchup = {CatchupMode::Flussonic, {}, 2, 0, {}};
    PlaylistEntry archivedPicky = entry(QStringLiteral("Arşivli Seçici"), QStringLiteral("http://tv.example/b.m3u8"), QStringLiteral("Agent/1"));
    // Its archive is the address with ?s={utc} appended, but its user agent sends the player to
    // the relay, with the programme's times passed along.
    archivedPicky.catchup = {CatchupMode::Append, QStringLiteral("?s={utc}"), 2, 0, {}};
    PlaylistEntry archivedXc = entry(QStringLiteral("Arşivli Xtream"), QStringLiteral("http://xc.example:8080/live/u/p/7.ts"));
    // An Xc archive whose times are written in the Europe/Istanbul zone.
    archivedXc.catchup = {CatchupMode::Xc, {}, 2, 0, "Europe/Istanbul"};
    userChannels_.setSource(QStringLiteral("/test/kanallar.m3u"), playlistOf({plain_, archived, archivedPicky, archivedXc}));
    site_.userListChanged();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString link = channelPath(channelId(archived), archived);
    // Programme times as the player adds them to the link; e.g. at(100, 200) gives
    // ?utc=100&end=200.
    const auto at = [](qint64 start, qint64 end) { return QStringLiteral("?utc=%1&end=%2").arg(start).arg(end); };
    // In the first case, start now-1800 and end now+1800 give index-<now-1800>-3600.m3u8, the
    // start followed by the length in seconds; the day-before case gives a length of 1800.
    // Programmes older than two days, not yet begun, reversed, longer than a day, overflowing or
    // not numeric are refused, and a link without an end goes to the live stream.
    const struct {
        const char* what;
        QString path;
        int status;
        QByteArray location;  // where the player is sent
    } cases[] = {
        {"a running programme, from its start", link + at(now - 1800, now + 1800), 302,
         QStringLiteral("http://fl.example/ch1/index-%1-3600.m3u8").arg(now - 1800).toUtf8()},
        {"one of the day before", link + at(now - 86400, now - 84600), 302,
         QStringLiteral("http://fl.example/ch1/index-%1-1800.m3u8").arg(now - 86400).toUtf8()},
        {"through the relay, which makes the address itself",
         channelPath(channelId(archivedPicky), archivedPicky) + at(now - 1800, now + 1800), 302,
         "/relay/" + channelId(archivedPicky).toUtf8() + at(now - 1800, now + 1800).toUtf8()},
        {"an Xtream server's archive, in the server's zone", channelPath(channelId(archivedXc), archivedXc) + at(now - 1800, now + 1800),
         302,
         QStringLiteral("http://xc.example:8080/timeshift/u/p/60/%1/7.ts")
             .arg(QDateTime::fromSecsSinceEpoch(now - 1800, QTimeZone("Europe/Istanbul")).toString(QStringLiteral("yyyy-MM-dd:HH-mm")))
             .toUtf8()},
        {"beyond the archive's days", link + at(now - 3 * 86400, now - 3 * 86400 + 1800), 404, ""},
        {"not yet begun", link + at(now + 600, now + 2400), 404, ""},
        {"ending before it begins", link + at(now - 600, now - 1200), 404, ""},
        {"longer than a day", link + at(now - 86400, now + 3600), 404, ""},
        {"the ends of the 64-bit range, whose difference overflows", link + at(INT64_MIN, INT64_MAX), 404, ""},
        {"times that are no numbers", link + QStringLiteral("?utc=dün&end=bugün"), 404, ""},
        {"a channel without an archive", channelPath(channelId(plain_), plain_) + at(now - 1800, now + 1800), 404, ""},
        {"no end: the live stream", link + QStringLiteral("?utc=%1").arg(now - 1800), 302, "http://fl.example/ch1/index.m3u8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse response = site_.answerService(get(QUrl(c.path).toEncoded()));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.headers.value(0).second, c.location);
    }
    // The list says which channels keep an archive and how deep, never where it is.
    const QByteArray list = answerBody(site_.answerService(get("/livetv/list1.json")));
    QStringList said;
    for (const QJsonValue group : QJsonDocument::fromJson(list)[QStringLiteral("groups")].toArray())
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray())
            said += channel[QStringLiteral("name")].toString() + u' ' + channel[QStringLiteral("catchup")].toVariant().toString();
    EXPECT_EQ(said, (QStringList{QStringLiteral("Haber TV "), QStringLiteral("Arşivli 2"), QStringLiteral("Arşivli Seçici 2"),
                            QStringLiteral("Arşivli Xtream 2")}));
    // The archive's host must not appear anywhere in the list.
    EXPECT_FALSE(list.contains("fl.example")) << list.toStdString();
}

TEST_F(SiteTest, MakerSiteLinksBackToTheServiceHomePage) {
    const HttpResponse home = site_.answerMaker(get("/", "localhost:8471"));
    EXPECT_EQ(home.status, 200);
    EXPECT_EQ(home.contentType, "text/html; charset=utf-8");
    // The link back uses the maker's host name with the pages' port 8470.
    EXPECT_TRUE(QString::fromUtf8(home.body).contains(QStringLiteral("href=\"http://localhost:8470/\"")));
    // A path the maker site does not serve.
    EXPECT_EQ(site_.answerMaker(get("/help/help.php", "localhost:8471")).status, 404);
}

}  // namespace

}  // namespace lumeq::service
