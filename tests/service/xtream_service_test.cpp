// Provider accounts through the real service, against a provider of the test's own on loopback:
// the good account's channels in the provider's groups and order, its links and guide; one
// notice for an expired, a refused and a world-readable account; the last good channels while
// the provider is down; and the password nowhere the user or a log reader could see it.
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

#include "raw_http.h"
#include "running_service.h"
#include "xtream_server.h"

namespace lumeq::service {
namespace {

// A user the fake provider does not know. Its file is written readable by others, and the test
// checks that this username never reaches the provider.
const XtreamUser worldReadable{QStringLiteral("acikuye55"), QStringLiteral("Op7-parola!aC")};

QJsonObject listOf(const RunningService& service) {
    // Fetches the list again on every call. A body that is not JSON gives an empty object.
    return QJsonDocument::fromJson(rawGet(service.ports().web, "/livetv/list1.json").body).object();
}

// Polls the list until the check holds or the time is up.
bool listBecomes(const RunningService& service, const std::function<bool(const QJsonObject&)>& check, int timeoutMs) {
    // The check runs before each sleep, so a list that is already right returns at once; after
    // that the list is polled every 200 ms.
    const QDeadlineTimer deadline(timeoutMs);
    while (!check(listOf(service))) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(200);
    }
    return true;
}

// "Group: name, name" per group of the user's.
QStringList groupsOf(const QJsonObject& list) {
    // Each entry reads, for example, "Spor: Spor İki, Spor Bir".
    QStringList groups;
    for (const QJsonValue group : list[QStringLiteral("groups")].toArray()) {
        QStringList names;
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray()) names += channel[QStringLiteral("name")].toString();
        groups += group[QStringLiteral("name")].toString() + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return groups;
}

QJsonObject channelNamed(const QJsonObject& list, const QString& name) {
    // Returns an empty object when no channel has the name, which the tests' isEmpty checks rely
    // on.
    for (const QJsonValue group : list[QStringLiteral("groups")].toArray())
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray())
            if (channel[QStringLiteral("name")].toString() == name) return channel.toObject();
    return {};
}

QStringList noticesOf(const QJsonObject& list) {
    QStringList notices;
    for (const QJsonValue notice : list[QStringLiteral("notices")].toArray()) notices += notice.toString();
    return notices;
}

class Accounts : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_FALSE(provider_.address().isEmpty());
        environment_ = QProcessEnvironment::systemEnvironment();
        // Points the three XDG folders into the temporary home, each named after its variable in
        // lower case, so the service finds its accounts and keeps its caches there.
        for (const QString& name : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_CACHE_HOME")})
            environment_.insert(name, home_.filePath(name.toLower()));
        QDir().mkpath(folder());
        // Two files carry a name line. Files without one appear in notices under their file name,
        // as the expected notices show.
        writeAccount(QStringLiteral("benim.xtream"), QStringLiteral("name=Benim TV\n"), XtreamServer::good, 0600);
        writeAccount(QStringLiteral("eski.xtream"), QStringLiteral("name=Eski Hesap\n"), XtreamServer::expired, 0600);
        writeAccount(QStringLiteral("ret.xtream"), {}, XtreamServer::refused, 0600);
        writeAccount(QStringLiteral("acik.xtream"), {}, worldReadable, 0644);
    }

    // Under xdg_config_home, matching the lower-cased XDG_CONFIG_HOME set in SetUp.
    QString folder() const { return home_.filePath(QStringLiteral("xdg_config_home/lumeq-live-tv/playlists")); }

    void writeAccount(const QString& name, const QString& extra, const XtreamUser& user, mode_t mode) {
        QFile file(folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The server address is written with a trailing slash, and the optional extra line sits
        // between the server and the credentials.
        file.write((QStringLiteral("# hesap\nserver = %1/\n").arg(provider_.address()) + extra +
                    QStringLiteral("username=%1\npassword=%2\n").arg(user.username, user.password))
                       .toUtf8());
        file.close();
        // The mode is set after writing, since QFile creates the file under the process umask.
        ASSERT_EQ(::chmod(QFile::encodeName(file.fileName()).constData(), mode), 0);
    }

    void startService() {
        service_ = std::make_unique<RunningService>(QStringList{}, std::nullopt, environment_);
        // Startup counts as done once the log names the good account by its name line.
        ASSERT_TRUE(service_->waitForLog(QStringLiteral("playlist Benim TV"), 20000)) << service_->log().toStdString();
    }

    // Everything the service has said or shown so far that a password must not be in.
    QStringList seen(const QStringList& pages) {
        // Starts from the service log, then adds the body of each given page.
        QStringList all{service_->log()};
        for (const QString& page : pages) all += QString::fromUtf8(rawGet(service_->ports().web, page.toUtf8()).body);
        return all;
    }

    void expectNoAccountIn(const QStringList& texts) {
        for (const XtreamUser& user : {XtreamServer::good, XtreamServer::expired, XtreamServer::refused, worldReadable})
            for (const QString& text : texts) {
                // Both the plain and the percent-encoded password are looked for, and the username
                // both as a path segment, as in stream addresses, and as a query parameter.
                const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(user.password));
                EXPECT_FALSE(text.contains(user.password) || text.contains(encoded)) << user.password.toStdString() << " in\n" << text.toStdString();
                EXPECT_FALSE(text.contains(QLatin1Char('/') + user.username + QLatin1Char('/')))
                    << user.username.toStdString() << " in a path in\n" << text.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("username=") + user.username)) << text.toStdString();
            }
    }

    QTemporaryDir home_;
    XtreamServer provider_;
    QProcessEnvironment environment_;
    std::unique_ptr<RunningService> service_;
};

TEST_F(Accounts, ChannelsInTheProvidersGroupsLinksGuideAndOneNoticePerAccountThatGivesNone) {
    startService();
    const auto hasChannels = [](const QJsonObject& list) { return !channelNamed(list, QStringLiteral("Spor Bir")).isEmpty(); };
    // Channels and guide are awaited separately, because the guide may arrive later than the
    // channels.
    ASSERT_TRUE(listBecomes(*service_, hasChannels, 20000)) << service_->log().toStdString();
    ASSERT_TRUE(listBecomes(*service_, [](const QJsonObject& list) {
        return channelNamed(list, QStringLiteral("Spor Bir")).contains(QStringLiteral("guide"));
    }, 20000)) << "the account's guide";
    const QJsonObject list = listOf(*service_);
    // Groups follow the provider's category order, not alphabetical order. Inside a group,
    // channels go by number: Spor İki (4) before Spor Bir (5), Haber Ana (1) before Haber Bir (2).
    EXPECT_EQ(groupsOf(list), (QStringList{QStringLiteral("Spor: Spor İki, Spor Bir"), QStringLiteral("Haber: Haber Ana, Haber Bir"),
                                           QStringLiteral("Belgesel: Belgesel Dünya")}));
    EXPECT_EQ(channelNamed(list, QStringLiteral("Spor Bir"))[QStringLiteral("number")].toInt(), 5);
    // In the guide, the first entry's third element is the programme title.
    EXPECT_EQ(channelNamed(list, QStringLiteral("Spor Bir"))[QStringLiteral("guide")].toArray().at(0).toArray().at(2).toString(),
              QStringLiteral("Maç Önü"));
    QStringList notices = noticesOf(list);
    // Sorted because the order of the notices is not fixed.
    notices.sort();
    EXPECT_EQ(notices, (QStringList{QStringLiteral("Liste okunamadı: Eski Hesap: hesabın süresi dolmuş"),
                                    QStringLiteral("Liste okunamadı: acik.xtream: hesap dosyasını başkaları da açabiliyor; chmod 600 ile "
                                                   "yalnızca senin olmalı"),
                                    QStringLiteral("Liste okunamadı: ret.xtream: hesap reddedildi")}));

    // The link goes through the service, which sends the player on to the account's stream.
    const QString link = channelNamed(list, QStringLiteral("Spor Bir"))[QStringLiteral("link")].toString();
    // The link points at the service, with the channel name percent-encoded in the file name.
    EXPECT_TRUE(link.startsWith(service_->address(QStringLiteral("/ch/")))) << link.toStdString();
    EXPECT_TRUE(link.endsWith(QStringLiteral("/Spor%20Bir.ts"))) << link.toStdString();
    const RawResponse redirect = rawGetUrl(link);
    EXPECT_EQ(redirect.status, 302);
    // The redirect carries the good user's encoded password and stream id 501.
    EXPECT_EQ(QString::fromUtf8(redirect.header("location")),
              QStringLiteral("%1/live/%2/%3/501.ts")
                  .arg(provider_.address(), XtreamServer::good.username,
                       QString::fromLatin1(QUrl::toPercentEncoding(XtreamServer::good.password))));

    // A programme that began an hour ago, from the archive: the provider's timeshift address,
    // its start told in the provider's clock (Istanbul, three hours ahead of UTC all year).
    const qint64 start = QDateTime::currentSecsSinceEpoch() / 60 * 60 - 3600;
    // start is rounded down to a whole minute and set one hour back. end is 1800 seconds later, so
    // the address says 30 minutes. The start is shifted three hours, so a 12:00 UTC start reads
    // 15-00.
    const RawResponse archive = rawGetUrl(link + QStringLiteral("?utc=%1&end=%2").arg(start).arg(start + 1800));
    EXPECT_EQ(archive.status, 302);
    EXPECT_EQ(QString::fromUtf8(archive.header("location")),
              QStringLiteral("%1/timeshift/%2/%3/30/%4/501.ts")
                  .arg(provider_.address(), XtreamServer::good.username,
                       QString::fromLatin1(QUrl::toPercentEncoding(XtreamServer::good.password)),
                       QDateTime::fromSecsSinceEpoch(start + 3 * 3600, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd:HH-mm"))));

    // What the provider was asked: the good account's status, lists and guide, the others'
    // status alone, and nothing at all for the file others can read.
    const QStringList requests = provider_.requests();
    const auto asked = [&](const XtreamUser& user, const QString& what) {
        // Rebuilds the exact target. For example, "player_api.php&action=get_live_streams" becomes
        // "/player_api.php?username=U&password=P&action=get_live_streams" with the password
        // encoded.
        return requests.contains(QStringLiteral("/%1?username=%2&password=%3%4")
                                     .arg(what.section(u'&', 0, 0), user.username,
                                          QString::fromLatin1(QUrl::toPercentEncoding(user.password)),
                                          what.contains(u'&') ? u'&' + what.section(u'&', 1) : QString()));
    };
    EXPECT_TRUE(asked(XtreamServer::good, QStringLiteral("player_api.php"))) << requests.join(u'\n').toStdString();
    EXPECT_TRUE(asked(XtreamServer::good, QStringLiteral("player_api.php&action=get_live_categories")));
    EXPECT_TRUE(asked(XtreamServer::good, QStringLiteral("player_api.php&action=get_live_streams")));
    EXPECT_TRUE(asked(XtreamServer::good, QStringLiteral("xmltv.php")));
    EXPECT_TRUE(asked(XtreamServer::expired, QStringLiteral("player_api.php")));
    // The expired account's status is asked for, but its lists never are.
    EXPECT_FALSE(asked(XtreamServer::expired, QStringLiteral("player_api.php&action=get_live_streams")));
    EXPECT_TRUE(asked(XtreamServer::refused, QStringLiteral("player_api.php")));
    EXPECT_FALSE(requests.join(u'\n').contains(worldReadable.username));

    // Every page a user might open is checked, along with the log.
    expectNoAccountIn(seen({QStringLiteral("/livetv/list1.json"), QStringLiteral("/livetv/list1.json?first=3"),
                            QStringLiteral("/livetv/list1.php"), QStringLiteral("/"), QStringLiteral("/help/help.php")}));
}

TEST_F(Accounts, TheLastGoodChannelsStayWhileTheProviderIsDown) {
    startService();
    const auto hasChannels = [](const QJsonObject& list) { return !channelNamed(list, QStringLiteral("Haber Ana")).isEmpty(); };
    ASSERT_TRUE(listBecomes(*service_, hasChannels, 20000)) << service_->log().toStdString();
    // The first run leaves a cached copy of the list; stopping with SIGTERM must exit with 0.
    ASSERT_EQ(service_->stopWith(SIGTERM), 0);

    // Set before the second start, so every request that run makes gets a 503.
    provider_.setDown(true);
    startService();
    ASSERT_TRUE(listBecomes(*service_, [](const QJsonObject& list) {
        return noticesOf(list).contains(QStringLiteral("Listede sorun: Benim TV: adres açılamadı (HTTP 503); son alınan kopya gösteriliyor"));
    }, 20000)) << service_->log().toStdString() << QJsonDocument(listOf(*service_)).toJson().toStdString();
    // The second group comes from the kept copy, still in its channel order.
    EXPECT_EQ(groupsOf(listOf(*service_)).value(1), QStringLiteral("Haber: Haber Ana, Haber Bir"));
    // The log gives the reason by the account's name, not by its credentials.
    EXPECT_TRUE(service_->waitForLog(QStringLiteral("cannot fetch Benim TV: adres açılamadı (HTTP 503)"), 5000));
    expectNoAccountIn(seen({QStringLiteral("/livetv/list1.json"), QStringLiteral("/livetv/list1.php")}));
}

}  // namespace
}  // namespace lumeq::service
