// The real service's relay and logo fetcher against a hostile stream host of the test's own on
// loopback. What the host answers reaches a browser only as a stream's type, never as a page
// of the service's origin; its redirects and playlists cannot send the service into the user's
// network. The test runs in a network namespace with only loopback (in_loopback_namespace.sh),
// where the link-local and private addresses below have no route: had the service tried one,
// its answer would be that the network is unreachable, not that it refused. Outside such a
// namespace the test skips itself.
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "file_helpers.h"
#include "raw_http.h"
#include "running_service.h"
#include "support/loopback_http_server.h"

namespace lumeq::service {

namespace {

using lumeq::test::HttpReply;
using lumeq::test::LoopbackHttpServer;

const QByteArray kUserAgent = "LumeqTest/1.0";
const QByteArray kOpaque = "application/octet-stream";
const QByteArray kText = "text/plain; charset=utf-8";
const QByteArray kHls = "application/vnd.apple.mpegurl";
const QByteArray kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// True inside a network namespace whose only interface is loopback, and that one up.
bool onlyLoopback() {
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    return !interfaces.isEmpty() && std::all_of(interfaces.begin(), interfaces.end(), [](const QNetworkInterface& i) {
        return i.flags().testFlag(QNetworkInterface::IsLoopBack) && i.flags().testFlag(QNetworkInterface::IsUp);
    });
}

HttpReply redirect(const QByteArray& location) {
    return {302, {}, {}, {{"Location", location}}};
}

// What the hostile host answers at /<name>; the service has a channel of that name there.
QMap<QString, HttpReply> hostileAnswers(quint16 namedPort) {
    return {
        {"html", {200, "text/html; charset=utf-8", "<script>fetch('/livetv/favourites')</script>"}},
        {"svg", {200, "image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"alert(1)\"/>"}},
        {"script", {200, "application/javascript", "alert(document.cookie)"}},
        {"xml", {200, "application/xml", "<x:script xmlns:x=\"http://www.w3.org/1999/xhtml\">alert(1)</x:script>"}},
        {"untyped", {200, {}, "<html><script>alert(1)</script></html>"}},
        {"mpegts", {200, "video/mp2t", QByteArray(188 * 4, 'G')}},
        {"hls", {200, "application/vnd.apple.mpegurl", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nsegment.ts\n"}},
        {"dash", {200, "application/dash+xml", "<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\"/>"}},
        {"to-named-port", redirect("http://127.0.0.1:" + QByteArray::number(namedPort) + "/live.ts")},
        {"to-link-local", redirect("http://169.254.169.254/latest/meta-data/?token=secret")},
        {"to-private", redirect("http://10.0.0.1:8080/admin?token=secret")},
        {"variant-link-local",
         {200, "application/vnd.apple.mpegurl",
          "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nhttp://169.254.169.254/latest/meta-data/index.m3u8?token=secret\n"}},
    };
}

// The answer for the path /<name>, when there is one.
std::optional<HttpReply> from(const QMap<QString, HttpReply>& answers, const QString& path) {
    const auto it = answers.find(path.mid(1));
    return it == answers.end() ? std::nullopt : std::optional<HttpReply>(*it);
}

class ServiceRelay : public testing::Test {
protected:
    void SetUp() override {
        if (!onlyLoopback())
            GTEST_SKIP() << "no network namespace with only loopback here: the refusals are tried only inside one";
        ASSERT_TRUE(home_.isValid());
        hostile_.setHook([this](const QString& path) { return from(answers_, path); });
        named_.setHook([](const QString& path) -> std::optional<HttpReply> {
            if (path == QLatin1String("/live.ts")) return HttpReply{200, "video/mp2t", "NAMED"};
            return std::nullopt;
        });
        logos_.setHook([](const QString& path) -> std::optional<HttpReply> {
            if (path == QLatin1String("/logo.png")) return HttpReply{200, "image/png", kPng};
            if (path == QLatin1String("/logo-redirect.png")) return redirect("http://192.168.0.1/logo.png?key=secret");
            return std::nullopt;
        });

        QByteArray playlist = "#EXTM3U\n";
        const auto add = [&](const QByteArray& name, const QString& address, bool headers, const QString& logo = {}) {
            playlist += "#EXTINF:-1" + (logo.isEmpty() ? QByteArray() : " tvg-logo=\"" + logo.toUtf8() + '"') + ',' + name + '\n';
            if (headers) playlist += "#EXTVLCOPT:http-user-agent=" + kUserAgent + '\n';
            playlist += address.toUtf8() + '\n';
        };
        for (const QString& name : answers_.keys()) add(name.toUtf8(), hostileAt(name), true);
        add("named", QStringLiteral("http://127.0.0.1:%1/live.ts").arg(named_.port()), false);
        add("plain", hostileAt(QStringLiteral("mpegts")), false);
        add("logo-fetched", hostileAt(QStringLiteral("mpegts")), false, logoAt(QStringLiteral("logo.png")));
        add("logo-private", hostileAt(QStringLiteral("mpegts")), false, QStringLiteral("http://10.0.0.1/logo.png?key=secret"));
        add("logo-redirect", hostileAt(QStringLiteral("mpegts")), false, logoAt(QStringLiteral("logo-redirect.png")));
        test::writeFile(home_.filePath(QStringLiteral("kanallar.m3u")), playlist);

        service_ = std::make_unique<RunningService>(
            QStringList{QStringLiteral("--playlist"), home_.filePath(QStringLiteral("kanallar.m3u"))});
        ASSERT_TRUE(service_->waitForLog(QStringLiteral("channels"), 20000)) << service_->log().toStdString();
        const RawResponse list = rawGet(service_->ports().web, "/livetv/list1.json");
        for (const QJsonValue group : QJsonDocument::fromJson(list.body).object().value(QStringLiteral("groups")).toArray())
            for (const QJsonValue channel : group.toObject().value(QStringLiteral("channels")).toArray())
                ids_.insert(channel[QStringLiteral("name")].toString(), channel[QStringLiteral("id")].toString());
        ASSERT_EQ(ids_.size(), answers_.size() + 5) << list.body.toStdString();
    }

    QString hostileAt(const QString& name) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(hostile_.port()).arg(name); }
    QString logoAt(const QString& name) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(logos_.port()).arg(name); }

    RawResponse get(const QString& target) { return rawGet(service_->ports().web, target.toUtf8(), {}, 1024 * 1024, 20000); }

    // The service's log lines about what it did not fetch.
    QStringList refusalLines() {
        return service_->log().split(QLatin1Char('\n')).filter(QStringLiteral("not fetched: "));
    }

    // How often the service logged that it did not fetch the address (given without query),
    // once it has.
    qsizetype refusals(const QString& address) {
        const QString line = QStringLiteral("not fetched: ") + address + QStringLiteral(" goes to");
        service_->waitForLog(line, 10000);
        return refusalLines().filter(line).size();
    }

    // No line about a refusal shows an address's query, which may hold credentials.
    // Neither a refusal nor the request line of a relayed address tells the query a playlist gave.
    void expectNoQueryLogged() {
        for (const QString& line : service_->log().split(QLatin1Char('\n')))
            EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
    }

    static void expectGuarded(const RawResponse& response) {
        EXPECT_EQ(response.header("x-content-type-options"), "nosniff");
        EXPECT_EQ(response.header("content-security-policy"), "sandbox");
    }

    QTemporaryDir home_;
    // Servers with no files: they give only the answers of their hooks.
    LoopbackHttpServer named_{home_.filePath(QStringLiteral("none"))};
    LoopbackHttpServer hostile_{home_.filePath(QStringLiteral("none"))};
    LoopbackHttpServer logos_{home_.filePath(QStringLiteral("none"))};
    const QMap<QString, HttpReply> answers_ = hostileAnswers(named_.port());
    std::unique_ptr<RunningService> service_;
    QHash<QString, QString> ids_;  // channel name → id
};

TEST_F(ServiceRelay, PassesOnStreamsOnlyAsStreamsAndGoesOnlyWhereThePlaylistPointed) {
    struct Row {
        const char* name;
        int status;
        QByteArray contentType;
        QByteArray body;  // as passed on, when it is not the relay's own
        QString refused;  // the address the service did not go to, without its query
        QString range;    // and its range, as the answer names it
        bool viaFirstLink = false;  // the answer to the first address of the relayed playlist
    };
    const auto served = [this](const char* name) { return answers_.value(QString::fromLatin1(name)).body; };
    const Row rows[] = {
        {"html", 200, kOpaque, served("html")},
        {"svg", 200, kOpaque, served("svg")},
        {"script", 200, kOpaque, served("script")},
        {"xml", 200, kOpaque, served("xml")},
        {"untyped", 200, kOpaque, served("untyped")},
        {"mpegts", 200, "video/mp2t", served("mpegts")},
        {"hls", 200, kHls, {}},
        {"dash", 200, "application/dash+xml", served("dash")},
        {"to-named-port", 200, "video/mp2t", "NAMED"},
        {"to-link-local", 502, kText, {}, "http://169.254.169.254/latest/meta-data/", "link-local"},
        {"to-private", 502, kText, {}, "http://10.0.0.1:8080/admin", "private (10/8)"},
        {"variant-link-local", 502, kText, {}, "http://169.254.169.254/latest/meta-data/index.m3u8", "link-local", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        const QStringList before = hostile_.requests();
        RawResponse response = get(QStringLiteral("/relay/") + ids_.value(name));
        if (row.viaFirstLink) {
            ASSERT_EQ(response.status, 200);
            EXPECT_EQ(response.header("content-type"), kHls);
            expectGuarded(response);
            const QString link = QString::fromUtf8(response.body.split('\n').value(2));
            ASSERT_TRUE(link.startsWith(QStringLiteral("/relay/"))) << response.body.toStdString();
            response = get(link);
        }
        EXPECT_EQ(response.status, row.status) << response.body.toStdString();
        EXPECT_EQ(response.header("content-type"), row.contentType);
        expectGuarded(response);
        EXPECT_EQ(hostile_.requests().mid(before.size()), QStringList{QLatin1Char('/') + name});
        if (!row.body.isNull()) {
            EXPECT_EQ(response.body, row.body);
        }
        if (!row.refused.isEmpty()) {
            // Refused by the rule, not failed for want of a route.
            EXPECT_TRUE(response.body.contains(" (" + row.range.toUtf8() + "), where")) << response.body.toStdString();
            EXPECT_FALSE(response.body.contains("secret"));
            EXPECT_EQ(refusals(row.refused), 1) << service_->log().toStdString();
        }
    }
    EXPECT_EQ(named_.requests(), QStringList{QStringLiteral("/live.ts")});
    expectNoQueryLogged();
}

TEST_F(ServiceRelay, AnEntryThatWantsNoHeadersIsNotRelayed) {
    const RawResponse response = get(QStringLiteral("/relay/") + ids_.value(QStringLiteral("plain")));
    EXPECT_EQ(response.status, 404);
    expectGuarded(response);
    EXPECT_EQ(hostile_.requests(), QStringList());
}

TEST_F(ServiceRelay, ALogoIsFetchedOnlyWhereItsChannelsStreamIs) {
    EXPECT_EQ(refusals(QStringLiteral("http://10.0.0.1/logo.png")), 1) << service_->log().toStdString();
    EXPECT_EQ(refusals(QStringLiteral("http://192.168.0.1/logo.png")), 1) << service_->log().toStdString();
    // The logo on the stream's own loopback host comes in, so the others did not fail for want of a way.
    const QString fetched = QStringLiteral("/logo/") + ids_.value(QStringLiteral("logo-fetched"));
    const QDeadlineTimer deadline(20000);
    while (get(fetched).status != 200 && !deadline.hasExpired()) QThread::msleep(100);
    EXPECT_EQ(get(fetched).body, kPng);
    for (const char* name : {"logo-private", "logo-redirect"})
        EXPECT_EQ(get(QStringLiteral("/logo/") + ids_.value(QString::fromLatin1(name))).status, 404) << name;
    QStringList asked = logos_.requests();
    asked.sort();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("/logo-redirect.png"), QStringLiteral("/logo.png")}));
    expectNoQueryLogged();
}

}  // namespace

}  // namespace lumeq::service
