// The real channel service asked as other sites' pages can ask it. Any page the user opens may
// send requests to 127.0.0.1, and under a name of its own that resolves there (DNS rebinding)
// read the answers. So the service answers only to its own names, takes changes only from its
// own pages and only for channels it lists, and answers requests as big as it promises. Each row
// is one request; after it the favourites file holds what it held before (or, for an allowed
// change, the channel it marked) and the service still answers. A pick, which the player plays,
// is told to the list pages only from the service's own pages and only for its own channel links.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "raw_http.h"
#include "running_service.h"

namespace lumeq::service {

namespace {

// The user's channels: plain ones and one that wants a user agent, so goes through the relay.
// Their streams are on a loopback port nobody listens on.
const QByteArray playlist = "#EXTM3U\n"
                            "#EXTINF:-1 group-title=\"Haber\",Deneme Haber\n"
                            "http://127.0.0.1:9/haber.m3u8\n"
                            "#EXTINF:-1 group-title=\"Spor\",Deneme Spor\n"
                            "#EXTVLCOPT:http-user-agent=LumeqTest/1.0\n"
                            "http://127.0.0.1:9/spor.ts\n"
                            "#EXTINF:-1 group-title=\"Haber\",Deneme Yedek\n"
                            "http://127.0.0.1:9/yedek.m3u8\n";

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray favouriteBody(const QByteArray& id, bool favourite, qsizetype paddedTo = 0) {
    const QByteArray body = "{\"id\": \"" + id + "\", \"favourite\": " + (favourite ? "true" : "false") + "}";
    return body + QByteArray(qMax<qsizetype>(0, paddedTo - body.size()), ' ');
}

// "POST /livetv/favourites" with these header lines and body.
QByteArray favouritePost(const QByteArray& headers, const QByteArray& body) {
    return "POST /livetv/favourites HTTP/1.1\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

// "host:port" as a browser sends it in Host for an address: the port only where one is written.
QByteArray authority(const char* address) {
    return QUrl(QString::fromUtf8(address)).authority(QUrl::FullyEncoded).toUtf8();
}

QByteArray request(const QByteArray& method, const QByteArray& target, const QByteArray& headers) {
    return method + ' ' + target + " HTTP/1.1\r\n" + headers + "\r\n";
}

class ServiceHostsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QFile file(home_.filePath(QStringLiteral("kanallar.m3u")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(playlist);
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        service_ = std::make_unique<RunningService>(QStringList{QStringLiteral("--playlist"), file.fileName()} + extraArguments(),
                                                    std::nullopt, environment);
        ASSERT_TRUE(service_->waitForLog(QStringLiteral("playlist kanallar.m3u: 3 channels"), 20000))
            << service_->log().toStdString();

        const RawResponse list = rawGet(web(), "/livetv/list1.json");
        ASSERT_EQ(list.status, 200);
        for (const QJsonValue group : QJsonDocument::fromJson(list.body)[QStringLiteral("groups")].toArray())
            for (const QJsonValue channel : group[QStringLiteral("channels")].toArray())
                ids_.insert(channel[QStringLiteral("name")].toString(),
                            channel[QStringLiteral("id")].toString().toLatin1());
        ASSERT_EQ(std::count_if(ids_.cbegin(), ids_.cend(), [](const QByteArray& id) { return !id.startsWith("builtin-"); }), 3);
    }

    virtual QStringList extraArguments() const { return {}; }

    quint16 web() const { return service_->ports().web; }
    quint16 maker() const { return service_->ports().maker; }
    QByteArray id(const char* name) const { return ids_.value(QString::fromUtf8(name)); }
    QString favouritesFile() const { return home_.filePath(QStringLiteral("data/lumeq-live-tv/favourites.json")); }

    // What a program on this machine may always do: it sends no Origin.
    void setFavourite(const QByteArray& channel, bool favourite) {
        const RawResponse answer = rawExchange(
            web(), favouritePost("Content-Type: application/json\r\n", favouriteBody(channel, favourite)));
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    }

    QTemporaryDir home_;
    std::unique_ptr<RunningService> service_;
    QHash<QString, QByteArray> ids_;
};

TEST_F(ServiceHostsTest, AnswersOnlyItsOwnNamesTakesChangesOnlyFromItsOwnPagesAndRequestsUpToTheLimit) {
    const auto host = [](const QByteArray& name) { return "Host: " + name + "\r\n"; };
    const auto origin = [](const QByteArray& name) { return "Origin: " + name + "\r\n"; };
    const auto type = [](const QByteArray& name) { return "Content-Type: " + name + "\r\n"; };
    const QByteArray webPort = QByteArray::number(web());
    const QByteArray makerPort = QByteArray::number(maker());
    const QByteArray ours = host("127.0.0.1:" + webPort);
    const QByteArray ourPage = origin("http://127.0.0.1:" + webPort);
    const QByteArray json = type("application/json");
    const QByteArray fromOurPage = ours + json + ourPage;
    const QByteArray list = "/livetv/list1.json";
    const QByteArray news = id("Deneme Haber");
    const QByteArray mark = favouriteBody(news, true);
    const qsizetype kib = 1024;
    const qsizetype mib = 1024 * kib;

    enum class Favourites { Unchanged, Marked };
    struct Row {
        QByteArray what;
        quint16 port;
        QByteArray request;
        int status;
        Favourites favourites = Favourites::Unchanged;
    };
    std::vector<Row> rows;

    // A page under a name of the attacker's that resolves to 127.0.0.1, on every route of both ports.
    const QByteArray rebound = host("attacker.example:" + webPort);
    for (const QByteArray& target :
         {QByteArray("/"), QByteArray("/livetv/list1.php"), QByteArray("/livetv/list1.json"), "/logo/" + news,
          "/ch/" + news + "/Deneme%20Haber.m3u8", "/relay/" + id("Deneme Spor"), QByteArray("/help/help.php"),
          QByteArray("/reklam/reklam1.php"), QByteArray("/live/Lumeq%20Haber.m3u8"),
          QByteArray("/tv/Lumeq%20Belgesel.ts")})
        rows.push_back({"foreign host on " + target, web(), request("GET", target, rebound), 421});
    rows.push_back({"foreign host on the favourites", web(),
                    favouritePost(rebound + json + origin("http://attacker.example:" + webPort), mark), 421});
    rows.push_back({"foreign host on the maker's site", maker(),
                    request("GET", "/", host("attacker.example:" + makerPort)), 421});

    // Names that look like ours, and ours in forms that are not.
    for (const QByteArray& name :
         {"127.0.0.1.attacker.example:" + webPort, "localhost.attacker.example:" + webPort, "localhost:" + makerPort,
          QByteArray("127.0.0.1"), QByteArray("localhost"), QByteArray("[::1]"), QByteArray("localhost."),
          "localhost.:" + webPort, "127.0.0.1:" + webPort + " attacker.example", "attacker.example@127.0.0.1:" + webPort,
          "127.0.0.1:0" + webPort, QByteArray("127.0.0.1:"), "0x7f000001:" + webPort, "2130706433:" + webPort})
        rows.push_back({"host " + name, web(), request("GET", list, host(name)), 421});
    rows.push_back({"the pages' port named on the maker's", maker(), request("GET", "/", ours), 421});
    rows.push_back({"two hosts, ours first", web(), request("GET", list, ours + rebound), 421});
    rows.push_back({"a change under two hosts", web(), favouritePost(ours + rebound + json, mark), 421});
    rows.push_back({"an absolute target under a foreign host", web(),
                    request("GET", "http://attacker.example/livetv/list1.json", host("attacker.example")), 421});
    rows.push_back({"HTTP/1.0 under a foreign host", web(), "GET " + list + " HTTP/1.0\r\n" + rebound + "\r\n", 421});

    // Changes as a page of another site can send them to 127.0.0.1, which is our name.
    rows.push_back({"text/plain, as a form may send it", web(),
                    favouritePost(ours + type("text/plain") + origin("https://attacker.example"), mark), 403});
    rows.push_back({"text/plain from no page", web(), favouritePost(ours + type("text/plain"), mark), 415});
    rows.push_back({"a form's fields", web(),
                    favouritePost(ours + ourPage + type("application/x-www-form-urlencoded"),
                                  "id=" + news + "&favourite=true"),
                    415});
    rows.push_back({"multipart", web(),
                    favouritePost(ours + ourPage + type("multipart/form-data; boundary=b"),
                                  "--b\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n" + news + "\r\n--b--\r\n"),
                    415});
    rows.push_back({"no type", web(), favouritePost(ours + ourPage, mark), 415});
    rows.push_back({"a type that only starts as ours", web(),
                    favouritePost(ours + ourPage + type("application/jsonp"), mark), 415});
    for (const QByteArray& page :
         {QByteArray("https://attacker.example"), "http://attacker.example:" + webPort, QByteArray("null"),
          "http://127.0.0.1:" + makerPort, "https://127.0.0.1:" + webPort, "http://127.0.0.1.attacker.example:" + webPort,
          "http://127.0.0.1:" + webPort + "/"})
        rows.push_back({"JSON from origin " + page, web(), favouritePost(ours + json + origin(page), mark), 403});
    rows.push_back({"an id that is no id", web(), favouritePost(fromOurPage, favouriteBody("../../etc/passwd", true)), 400});
    rows.push_back({"an id of no channel", web(), favouritePost(fromOurPage, favouriteBody("0123456789abcdef", true)), 404});
    rows.push_back({"a preflight", web(),
                    request("OPTIONS", "/livetv/favourites",
                            ours + origin("https://attacker.example") + "Access-Control-Request-Method: POST\r\n"
                                "Access-Control-Request-Headers: content-type\r\n"),
                    405});
    rows.push_back({"PUT", web(),
                    request("PUT", "/livetv/favourites",
                            fromOurPage + "Content-Length: " + QByteArray::number(mark.size()) + "\r\n") + mark,
                    405});

    // Requests bigger than a request may be, and big ones that are not.
    rows.push_back({"a body of 1 MiB", web(), favouritePost(fromOurPage, favouriteBody(news, true, mib)), 413});
    rows.push_back({"a head of over 1 MiB", web(), request("GET", "/", ours + "X-Pad: " + QByteArray(mib, 'a') + "\r\n"),
                    413});
    QByteArray chunks = QByteArray::number(mark.size(), 16) + "\r\n" + mark + "\r\n";
    for (int i = 0; i < 80; ++i) chunks += "4000\r\n" + QByteArray(0x4000, ' ') + "\r\n";
    rows.push_back({"chunks of over 1 MiB", web(),
                    request("POST", "/livetv/favourites", fromOurPage + "Transfer-Encoding: chunked\r\n") + chunks +
                        "0\r\n\r\n",
                    413});
    for (const qsizetype size : {300 * kib, 900 * kib})
        rows.push_back({QByteArray::number(size / kib) + " KiB", web(),
                        favouritePost(fromOurPage, favouriteBody(news, true, size)), 200, Favourites::Marked});

    // What our own pages and programs send.
    rows.push_back({"our page", web(), favouritePost(fromOurPage, mark), 200, Favourites::Marked});
    rows.push_back({"our page as LOCALHOST", web(),
                    favouritePost(host("LOCALHOST:" + webPort) + json + origin("http://localhost:" + webPort), mark), 200,
                    Favourites::Marked});
    rows.push_back({"our page on [::1]", web(),
                    favouritePost(host("[::1]:" + webPort) + json + origin("http://[::1]:" + webPort), mark), 200,
                    Favourites::Marked});
    rows.push_back({"JSON with its charset", web(),
                    favouritePost(ours + type("application/json; charset=utf-8") + ourPage, mark), 200,
                    Favourites::Marked});
    rows.push_back({"a program with neither host nor origin", web(), favouritePost(json, mark), 200, Favourites::Marked});
    rows.push_back({"HTTP/1.0 without a host", web(), "GET " + list + " HTTP/1.0\r\n\r\n", 200});
    rows.push_back({"the list as localhost", web(), request("GET", list, host("localhost:" + webPort)), 200});
    rows.push_back({"the maker's site by its name", maker(), request("GET", "/", host("127.0.0.1:" + makerPort)), 200});
    // The addresses the player is built with, whatever port the service listens on here.
    rows.push_back({"the service host of the build", web(), request("GET", list, host(authority(LUMEQ_SERVICE_HOST))), 200});
    rows.push_back({"the maker's site of the build", maker(), request("GET", "/", host(authority(LUMEQ_MAKER_SITE))), 200});

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what.left(120).toStdString());
        // Another channel marked and this one not: the file is there, and the row may change it.
        setFavourite(id("Deneme Yedek"), true);
        setFavourite(news, false);
        const QByteArray before = fileBytes(favouritesFile());

        const RawResponse answer = rawExchange(row.port, row.request, mib, 10000);
        EXPECT_EQ(answer.status, row.status) << answer.body.left(200).toStdString();
        // A list made for another of our names comes later, on a connection that then ends; a
        // refusal keeps its connection, but for a request too large.
        if (row.status != 200) {
            EXPECT_EQ(answer.closed, row.status == 413) << "only a request too large ends its connection";
        }
        EXPECT_FALSE(answer.body.contains("attacker")) << "no link under a name of another's";
        for (const auto& [name, value] : answer.headers)
            EXPECT_FALSE(name.startsWith("access-control-")) << name.toStdString();

        const QByteArray after = fileBytes(favouritesFile());
        const QJsonArray marked = QJsonDocument::fromJson(after)[QStringLiteral("favourites")].toArray();
        if (row.favourites == Favourites::Unchanged)
            EXPECT_EQ(after.toStdString(), before.toStdString());
        else
            EXPECT_TRUE(marked.contains(QString::fromLatin1(news)));
        EXPECT_EQ(rawGet(web(), "/livetv/list1.json").status, 200) << "the service still answers";
    }
}

// What a list page listening for picks is told: the events that came on its stream so far.
class PickListener {
public:
    explicit PickListener(quint16 port) {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(socket_.waitForConnected(10000));
        socket_.write("GET /livetv/events HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n");
        EXPECT_TRUE(readUntil("retry:")) << received_.toStdString();
        EXPECT_TRUE(received_.startsWith("HTTP/1.1 200 ")) << received_.toStdString();
        EXPECT_TRUE(received_.contains("text/event-stream"));
        received_.clear();
    }

    bool readUntil(const QByteArray& text) {
        for (int wait = 0; wait < 100 && !received_.contains(text); ++wait)
            if (socket_.waitForReadyRead(100)) received_ += socket_.readAll();
        return received_.contains(text);
    }
    // All that came, taking it.
    QByteArray take() {
        socket_.waitForReadyRead(300);
        received_ += socket_.readAll();
        return std::exchange(received_, {});
    }

private:
    QTcpSocket socket_;
    QByteArray received_;
};

struct PickRow {
    QByteArray what;
    QByteArray headers;
    QByteArray link;
    int status;
    QByteArray told;  // the event's data, when one is told
};

// Posts each row's pick with a list page listening: its answer, and what the page is told.
void expectPicks(quint16 web, const std::span<const PickRow> rows) {
    PickListener listener(web);
    for (const PickRow& row : rows) {
        SCOPED_TRACE(row.what.toStdString());
        const QByteArray body = "{\"link\": \"" + row.link + "\"}";
        const RawResponse answer = rawExchange(
            web, "POST /livetv/pick HTTP/1.1\r\n" + row.headers + "Content-Length: " + QByteArray::number(body.size()) +
                     "\r\n\r\n" + body);
        EXPECT_EQ(answer.status, row.status) << answer.body.toStdString();
        if (row.told.isEmpty()) {
            EXPECT_EQ(listener.take(), QByteArray());
        } else {
            EXPECT_TRUE(listener.readUntil("\n\n"));
            EXPECT_EQ(listener.take(), "data: " + row.told + "\n\n");
        }
    }
}

TEST_F(ServiceHostsTest, PicksAreToldOnlyFromItsOwnPagesAndOnlyForItsOwnChannelLinks) {
    const QByteArray webPort = QByteArray::number(web());
    const QByteArray root = "http://127.0.0.1:" + webPort;
    const QByteArray path = "/ch/" + id("Deneme Haber") + "/Deneme%20Haber.m3u8";
    const QByteArray ours = "Host: 127.0.0.1:" + webPort + "\r\nContent-Type: application/json\r\n";
    const QByteArray ourPage = "Origin: " + root + "\r\n";
    const PickRow rows[] = {
        {"the guide page's pick of a channel", ours + ourPage, root + path, 200, path},
        {"a programme of the archive", ours + ourPage, root + path + "?utc=100&end=200", 200, path + "?utc=100&end=200"},
        {"a program on this machine", ours, root + path, 200, path},
        {"another site's page", ours + "Origin: https://attacker.example\r\n", root + path, 403, {}},
        {"a page of the maker's port", ours + "Origin: http://127.0.0.1:" + QByteArray::number(maker()) + "\r\n", root + path,
         403, {}},
        {"an address elsewhere", ours + ourPage, "http://attacker.example/stream.m3u8", 400, {}},
        {"a link under another host", ours + ourPage, "http://attacker.example:" + webPort + path, 400, {}},
        {"a built-in stream while the list holds the user's channels alone", ours + ourPage,
         root + "/live/Lumeq%20Haber.m3u8", 400, {}},
        {"the relay", ours + ourPage, root + "/relay/" + id("Deneme Spor"), 400, {}},
        {"a channel of no list", ours + ourPage, root + "/ch/0123456789abcdef/Deneme%20Haber.m3u8", 400, {}},
        {"a path that leaves the channel", ours + ourPage, root + path + "/../../relay", 400, {}},
        {"another name for the channel", ours + ourPage, root + "/ch/" + id("Deneme Haber") + "/Baska.m3u8", 400, {}},
        {"a query besides the archive's", ours + ourPage, root + path + "?utc=100&end=200&x=1", 400, {}},
        {"a line break in the link", ours + ourPage, root + path + "\\ndata: /x", 400, {}},
    };
    expectPicks(web(), rows);
    // The stream itself is for the service's own pages, and for a few of them.
    EXPECT_EQ(rawGet(web(), "/livetv/events", {{"Origin", "https://attacker.example"}}, 1024, 2000).status, 403);
    std::vector<std::unique_ptr<PickListener>> listeners;
    for (int i = 0; i < 8; ++i) listeners.push_back(std::make_unique<PickListener>(web()));
    EXPECT_EQ(rawGet(web(), "/livetv/events", {}, 1024, 2000).status, 503);
}

// With the built-in channels on the list, beside the user's.
class ServiceHostsWithBuiltinTest : public ServiceHostsTest {
protected:
    QStringList extraArguments() const override { return {QStringLiteral("--builtin-channels")}; }
};

TEST_F(ServiceHostsWithBuiltinTest, ABuiltInChannelIsPickedByItsStreamAddressExactlyAsTheListGivesIt) {
    const QByteArray webPort = QByteArray::number(web());
    const QByteArray root = "http://127.0.0.1:" + webPort;
    const QByteArray ours = "Host: 127.0.0.1:" + webPort + "\r\nContent-Type: application/json\r\nOrigin: " + root + "\r\n";
    QHash<QByteArray, QByteArray> links;  // id -> link, as the list gives them
    for (const QJsonValue group : QJsonDocument::fromJson(rawGet(web(), "/livetv/list1.json").body)[QStringLiteral("groups")].toArray())
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray())
            links.insert(channel[QStringLiteral("id")].toString().toLatin1(), channel[QStringLiteral("link")].toString().toUtf8());
    const QByteArray tv = links.value("builtin-lumeq-haber"), radio = links.value("builtin-radyo-lumeq");
    ASSERT_EQ(tv, root + "/live/Lumeq%20Haber.m3u8");
    ASSERT_FALSE(radio.isEmpty());
    const PickRow rows[] = {
        {"a television channel", ours, tv, 200, "builtin-lumeq-haber"},
        {"a radio channel, on the icecast port", ours, radio, 200, "builtin-radyo-lumeq"},
        {"the stream with a query", ours, tv + "?x=1", 400, {}},
        {"the stream's name written otherwise", ours, root + "/live/Lumeq Haber.m3u8", 400, {}},
        {"the stream under another port", ours, "http://127.0.0.1:" + QByteArray::number(maker()) + "/live/Lumeq%20Haber.m3u8", 400, {}},
        {"a stream of no channel", ours, root + "/live/Lumeq%20Yok.m3u8", 400, {}},
        {"a segment of the stream", ours, root + "/live/lumeq-haber-1.ts", 400, {}},
        {"the id itself", ours, "builtin-lumeq-haber", 400, {}},
    };
    expectPicks(web(), rows);
}

}  // namespace

}  // namespace lumeq::service
