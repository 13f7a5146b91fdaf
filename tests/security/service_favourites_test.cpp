// The real channel service started on a favourites file it cannot use, as a crash, a hand edit or
// a stranger leaves it: the file is kept aside with every byte, the list page says where, and a
// star clicked afterwards is stored without touching what was kept.
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "file_helpers.h"
#include "raw_http.h"
#include "running_service.h"

namespace lumeq::service {
namespace {

using test::fileBytes;
using test::writeFile;

// The list once the playlist is in it, or an empty object at the timeout.
QJsonObject listWithChannels(const RunningService& service) {
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        const QJsonObject list = QJsonDocument::fromJson(rawGet(service.ports().web, "/livetv/list1.json").body).object();
        if (!list[QStringLiteral("groups")].toArray().isEmpty()) return list;
        QThread::msleep(50);
    }
    return {};
}

// A star as the list page posts it: JSON, and no Origin header.
int postStar(const RunningService& service, const QString& id) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(service.address(QStringLiteral("/livetv/favourites"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = manager.post(request, QJsonDocument(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("favourite"), true}})
                                                     .toJson(QJsonDocument::Compact));
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    wait.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}

TEST(ServiceFavourites, ADamagedFileIsKeptAsideAndTheListSaysWhere) {
    struct Case {
        const char* what;
        QByteArray damaged;
        QByteArray earlier;  // a copy kept at an earlier start, if any
        QString keptAs;
    };
    const Case cases[] = {
        {"cut short", R"({"favourites": ["0123456789abcdef", "fedc)", {}, QStringLiteral("favourites.json.bad")},
        {"a JSON array, beside an earlier copy", R"(["0123456789abcdef"])", "an earlier list", QStringLiteral("favourites.json.bad.1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const QString& name : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_CACHE_HOME")})
            environment.insert(name, home.filePath(name.toLower()));
        const QDir data(home.filePath(QStringLiteral("xdg_data_home/lumeq-live-tv")));
        const QString file = data.filePath(QStringLiteral("favourites.json"));
        ASSERT_TRUE(data.mkpath(QStringLiteral(".")));
        writeFile(file, c.damaged);
        const QString earlier = data.filePath(QStringLiteral("favourites.json.bad"));
        if (!c.earlier.isNull()) writeFile(earlier, c.earlier);
        const auto earlierUntouched = [&] { return c.earlier.isNull() || fileBytes(earlier) == c.earlier; };
        writeFile(home.filePath(QStringLiteral("kanallar.m3u")),
                  "#EXTM3U\n#EXTINF:-1,Haber\nhttp://127.0.0.1:9/haber.m3u8\n#EXTINF:-1,Spor\nhttp://127.0.0.1:9/spor.m3u8\n");

        RunningService service({QStringLiteral("--playlist"), home.filePath(QStringLiteral("kanallar.m3u"))}, std::nullopt, environment);
        const QJsonObject list = listWithChannels(service);
        ASSERT_FALSE(list.isEmpty()) << service.log().toStdString();
        const QString kept = data.filePath(c.keptAs);
        EXPECT_EQ(fileBytes(kept), c.damaged);
        EXPECT_TRUE(earlierUntouched());
        const QJsonArray notices = list[QStringLiteral("notices")].toArray();
        ASSERT_EQ(notices.size(), 1) << QJsonDocument(notices).toJson().toStdString();
        // The folder under "~", as the home folder is the test's.
        EXPECT_TRUE(notices[0].toString().contains(c.keptAs) && notices[0].toString().endsWith(QStringLiteral(": ~/xdg_data_home/lumeq-live-tv")))
            << notices[0].toString().toStdString();
        EXPECT_TRUE(service.waitForLog(QStringLiteral("kept as ") + kept, 10000)) << service.log().toStdString();

        const QString star = list[QStringLiteral("groups")][0][QStringLiteral("channels")][1][QStringLiteral("id")].toString();
        ASSERT_EQ(postStar(service, star), 200);
        EXPECT_EQ(QJsonDocument::fromJson(fileBytes(file))[QStringLiteral("favourites")].toArray(), QJsonArray{star});
        EXPECT_EQ(fileBytes(kept), c.damaged);
        EXPECT_TRUE(earlierUntouched());
        EXPECT_EQ(QJsonDocument::fromJson(rawGet(service.ports().web, "/livetv/list1.json").body)[QStringLiteral("favourites")].toArray(),
                  QJsonArray{star});
    }
}

}  // namespace
}  // namespace lumeq::service
