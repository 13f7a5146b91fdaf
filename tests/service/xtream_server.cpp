/*
 * Runs a fake Xtream-style provider over HTTP on loopback, on a thread of its own. Its handler
 * records each request target, answers 503 while down_ is set, and serves stream_ for the good
 * user's live and timeshift paths. Every other request goes to answer(), which matches the query's
 * username and password against the three fixed users. For player_api.php it returns JSON, for
 * xmltv.php a one-programme XMLTV document around the current time, and 404 for anything else. The
 * constructor blocks until listening has been tried, so address() is settled once it returns.
 * requests_ and stream_ are shared with the test thread under mutex_.
 */
#include "xtream_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include "net/http_server.h"

namespace lumeq::service {

// Each password holds '!', which QUrl::toPercentEncoding turns into %21, so the plain and encoded
// forms differ in requests and redirects.
const XtreamUser XtreamServer::good{QStringLiteral("aliveli42"), QStringLiteral("Gz8-parola!kX")};
const XtreamUser XtreamServer::expired{QStringLiteral("eskiuye17"), QStringLiteral("Qw3-parola!eS")};
const XtreamUser XtreamServer::refused{QStringLiteral("retuye99"), QStringLiteral("Rt5-parola!rF")};

namespace {

QByteArray xmltvTime(qint64 seconds) {
    // Always written in UTC with a +0000 offset, in the layout the guide reader accepts.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + " +0000";
}

// The provider's groups, not in the order of their names.
QJsonArray categories() {
    // Category ids are strings, and the order Spor, Haber, Belgesel is the order the service test
    // expects for the groups.
    return {QJsonObject{{"category_id", "7"}, {"category_name", "Spor"}, {"parent_id", 0}},
            QJsonObject{{"category_id", "3"}, {"category_name", "Haber"}, {"parent_id", 0}},
            QJsonObject{{"category_id", "12"}, {"category_name", "Belgesel"}, {"parent_id", 0}}};
}

// Out of their numbers' order, numbers and ids written both ways as providers do.
QJsonArray streams(const QString& root) {
    // The icon file name comes from the id whether it was given as a number or a string, since
    // toVariant().toString() yields "501" for both.
    const auto stream = [&](QJsonValue num, const char* name, QJsonValue id, const char* category, const char* epg,
                            QJsonValue archive, QJsonValue days) {
        return QJsonObject{{"num", num}, {"name", name}, {"stream_type", "live"}, {"stream_id", id},
                           {"stream_icon", root + QStringLiteral("/logos/%1.png").arg(id.toVariant().toString())},
                           {"epg_channel_id", epg}, {"category_id", category}, {"tv_archive", archive},
                           {"tv_archive_duration", days}};
    };
    // The stream numbers 5, 2, 1, 3, 4 are out of order. "Haber Ana" has every field as a string,
    // and two streams have no guide id.
    return {stream(5, "Spor Bir", 501, "7", "spor1.tr", 1, 3),
            stream(2, "Haber Bir", 201, "3", "haber1.tr", 0, 0),
            stream("1", "Haber Ana", "101", "3", "", "1", "7"),
            stream(3, "Belgesel Dünya", 301, "12", "", 0, 0),
            stream(4, "Spor İki", 502, "7", "spor2.tr", 0, 0)};
}

QJsonObject userInfo(const XtreamUser& user, const char* status, qint64 expires) {
    // exp_date is a string of epoch seconds, and auth is 1 for both users given here.
    return {{"username", user.username}, {"password", user.password}, {"auth", 1}, {"status", status},
            {"exp_date", QString::number(expires)}, {"max_connections", "1"}, {"active_cons", "0"}};
}

QByteArray json(const QJsonValue& value) {
    // QJsonDocument holds either an array or an object, so the constructor is chosen by kind; the
    // output is compact.
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// The good user's stream addresses, live or from the archive, as the provider makes them.
bool streamPath(const QString& path) {
    // The pattern accepts any user in the path, so the good user's name and password are checked
    // separately below as one pair of path segments.
    static const QRegularExpression live(QStringLiteral(R"(^/(live/[^/]+/[^/]+|timeshift/[^/]+/[^/]+/\d+/\d{4}-\d\d-\d\d:\d\d-\d\d)/\d+\.ts$)"));
    const QString user = QStringLiteral("/%1/%2/").arg(XtreamServer::good.username, XtreamServer::good.password);
    return live.match(path).hasMatch() && path.contains(user);
}

HttpResponse answer(const HttpRequest& request, const QString& root) {
    // Fully decoded, so a percent-encoded password in the query compares equal to the plain one.
    const QUrlQuery query(QUrl::fromEncoded(request.target).query());
    const XtreamUser user{query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded),
                          query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded)};
    const auto is = [&](const XtreamUser& known) {
        return user.username == known.username && user.password == known.password;
    };
    // One reading of the clock feeds the server timestamp, the expiry dates and the guide
    // programme, so they agree with each other.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (request.path == QLatin1String("/player_api.php")) {
        const QString action = query.queryItemValue(QStringLiteral("action"));
        if (is(XtreamServer::good) && action == QLatin1String("get_live_categories"))
            return httpResponse(200, "application/json", json(categories()));
        if (is(XtreamServer::good) && action == QLatin1String("get_live_streams"))
            return httpResponse(200, "application/json", json(streams(root)));
        // Any other action, or a list action from anyone but the good user, gets an empty JSON
        // array with status 200.
        if (!action.isEmpty()) return httpResponse(200, "application/json", "[]");
        // The service test converts archive start times into this zone when it checks timeshift
        // addresses.
        const QJsonObject server{{"url", "127.0.0.1"}, {"port", "80"}, {"server_protocol", "http"},
                                 {"timezone", "Europe/Istanbul"}, {"timestamp_now", now}};
        if (is(XtreamServer::good))
            return httpResponse(200, "application/json",
                                json(QJsonObject{{"user_info", userInfo(user, "Active", now + 86400 * 30)}, {"server_info", server}}));
        if (is(XtreamServer::expired))
            return httpResponse(200, "application/json",
                                json(QJsonObject{{"user_info", userInfo(user, "Expired", now - 86400)}, {"server_info", server}}));
        // The refused user and any unknown user get auth 0 and nothing else.
        return httpResponse(200, "application/json", json(QJsonObject{{"user_info", QJsonObject{{"auth", 0}}}}));
    }
    if (request.path == QLatin1String("/xmltv.php") && is(XtreamServer::good))
        return httpResponse(200, "application/xml",
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv><channel id=\"spor1.tr\"><display-name>Spor Bir</display-name></channel>"
                            "<programme channel=\"spor1.tr\" start=\"" + xmltvTime(now - 600) + "\" stop=\"" + xmltvTime(now + 1800) +
                            "\"><title>Maç Önü</title></programme></tv>\n");
    return httpResponse(404, "text/plain", "yok\n");
}

}  // namespace

XtreamServer::XtreamServer() {
    // The thread is started first and inThread_ moved into it, so the invoked lambda runs there;
    // the blocking connection waits for it to finish.
    thread_.start();
    inThread_.moveToThread(&thread_);
    QMetaObject::invokeMethod(
        &inThread_,
        [this] {
            // Shared so the handler, created before the port is known, can read the address once
            // it has been set.
            auto root = std::make_shared<QString>();
            server_ = new HttpServer(QStringLiteral("provider"), [this, root](const HttpRequest& request) {
                {
                    const QMutexLocker lock(&mutex_);
                    // Recorded before the down check, so requests made while down are kept too.
                    requests_ += QString::fromUtf8(request.target);
                }
                // down_ is atomic, so it is read without the mutex.
                if (down_) return httpResponse(503, "text/plain", "bakımda\n");
                const QMutexLocker lock(&mutex_);
                // stream_ is read under the mutex because setStream may change it from the test
                // thread.
                if (!stream_.isEmpty() && streamPath(request.path)) return httpResponse(200, "video/mp2t", stream_);
                return answer(request, *root);
            });
            QString error;
            // If listening fails, address_ stays empty, which the service test's SetUp checks.
            if (!server_->listenOnLoopback(0, &error)) return;
            // Port 0 lets the system pick a free port; both address_ and the handler's root take
            // the address.
            address_ = *root = QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPorts().value(0));
        },
        Qt::BlockingQueuedConnection);
}

XtreamServer::~XtreamServer() {
    // The server is deleted on its own thread, and this waits for that before the thread is
    // stopped.
    QMetaObject::invokeMethod(&inThread_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void XtreamServer::setStream(const QByteArray& stream) {
    const QMutexLocker lock(&mutex_);
    stream_ = stream;
}

QStringList XtreamServer::requests() const {
    const QMutexLocker lock(&mutex_);
    return requests_;
}

}  // namespace lumeq::service
