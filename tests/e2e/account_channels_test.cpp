// A provider account's channels through the real program, the real channel service and a
// provider of the test's own on loopback, whose live and archive addresses answer with a short
// MPEG-TS clip made at test time: a click on a channel in the list pane plays it, and picks
// posted as the guide page in the browser posts them reach the running player, which plays the
// channel live or the programme from the provider's archive. What the engine was asked for is
// read back from the provider's requests, the picture from the screen.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include "desktop.h"
#include "programs_service.h"
#include "raw_http.h"
#include "running_player.h"
#include "skin_reading.h"
#include "support/test_streams.h"
#include "support/x11_tools.h"
#include "xtream_server.h"

namespace lumeq::test {
namespace {

using service::RunningService;
using service::XtreamServer;

constexpr auto kStreamLimit = std::chrono::seconds(60);
// The account's first channel, "Spor İki", relative to the list window: below the search bar
// the user's channels bring, the first group's heading.
constexpr QPoint kFirstChannelRow{104, 77};
constexpr QRect kFirstChannelName{47, 70, 60, 14};
const QColor kNameInk(0x1c, 0x23, 0x30);

// The provider's path for a stream of the good user, with what follows the password.
QString providerPath(const QString& kind, const QString& rest) {
    return QStringLiteral("/%1/%2/%3/%4")
        .arg(kind, XtreamServer::good.username, QString::fromLatin1(QUrl::toPercentEncoding(XtreamServer::good.password)), rest);
}

class AccountChannels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        streams_ = std::make_unique<TestStreams>();
        provider_ = std::make_unique<XtreamServer>();
        home_ = std::make_unique<QTemporaryDir>();
        // Long enough to play throughout a test; a still colour keeps it small.
        if (!streams_->makeClip(QStringLiteral("kanal.ts"), {.seconds = 120, .colour = QColor(0x30, 0x60, 0xc0)})) return;
        QFile clip(streams_->pathOf(QStringLiteral("kanal.ts")));
        if (!clip.open(QIODevice::ReadOnly)) return;
        provider_->setStream(clip.readAll());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_CACHE_HOME")})
            environment.insert(name, home_->filePath(name.toLower()));
        const QString folder = home_->filePath(QStringLiteral("xdg_config_home/lumeq-live-tv/playlists"));
        QDir().mkpath(folder);
        QFile account(folder + QStringLiteral("/benim.xtream"));
        if (!account.open(QIODevice::WriteOnly)) return;
        account.write(QStringLiteral("server = %1/\nname=Benim TV\nusername=%2\npassword=%3\n")
                          .arg(provider_->address(), XtreamServer::good.username, XtreamServer::good.password)
                          .toUtf8());
        account.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        account.close();
        service_ = serviceOnTheProgramsPorts(
            [](RunningService& service) { return service.waitForLog(QStringLiteral("playlist Benim TV"), 20000); }, environment);
    }
    static void TearDownTestSuite() {
        service_.reset();
        provider_.reset();
        streams_.reset();
        home_.reset();
    }

    void SetUp() override {
        ASSERT_FALSE(provider_->address().isEmpty()) << "the provider could not listen";
        ASSERT_TRUE(service_) << "the channel service did not come up on the program's ports: " << streams_->error().toStdString();
        ASSERT_TRUE(program.waitForWindows()) << "the program never showed its two windows";
        playLook_ = look(program.playerShot(), kPlay);
        // The account's channels are in the pane: the first one's name is written.
        const bool listed = waitUntil([&] { return pixelsNear(program.listShot(), kFirstChannelName, kNameInk, 60) > 20; }, kStreamLimit);
        program.saveShot(QStringLiteral("e2e-account-list"));
        ASSERT_TRUE(listed) << "the list pane never showed the account's channels";
    }

    bool playing() const {
        const QImage shot = program.playerShot();
        return look(shot, kPlay) != playLook_ && pictureTop(shot).has_value();
    }

    bool providerAsked(const QString& path) const {
        return waitUntil([&] { return provider_->requests().contains(path); }, kStreamLimit);
    }

    // The link of the account's channel as the list gives it.
    static QString linkOf(const QString& name) {
        const QJsonObject list =
            QJsonDocument::fromJson(service::rawGet(service_->ports().web, "/livetv/list1.json").body).object();
        for (const QJsonValue group : list[QStringLiteral("groups")].toArray())
            for (const QJsonValue channel : group[QStringLiteral("channels")].toArray())
                if (channel[QStringLiteral("name")].toString() == name) return channel[QStringLiteral("link")].toString();
        return {};
    }

    // Posts the pick as the guide page does, from the service's own origin, until a list page
    // listening is told of it; the pane may still be opening its stream of picks.
    static bool pickAsTheGuidePage(const QString& link) {
        const QByteArray port = QByteArray::number(service_->ports().web);
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("link"), link}}).toJson(QJsonDocument::Compact);
        return waitUntil([&] {
            const service::RawResponse answer = service::rawExchange(
                service_->ports().web, "POST /livetv/pick HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                                           "\r\nOrigin: http://127.0.0.1:" + port +
                                           "\r\nContent-Type: application/json\r\nContent-Length: " +
                                           QByteArray::number(body.size()) + "\r\n\r\n" + body);
            return answer.status == 200 && QJsonDocument::fromJson(answer.body).object()[QStringLiteral("told")].toInt() > 0;
        });
    }

    RunningPlayer program;
    QImage playLook_;

    static std::unique_ptr<TestStreams> streams_;
    static std::unique_ptr<XtreamServer> provider_;
    static std::unique_ptr<QTemporaryDir> home_;
    static std::unique_ptr<RunningService> service_;
};

std::unique_ptr<TestStreams> AccountChannels::streams_;
std::unique_ptr<XtreamServer> AccountChannels::provider_;
std::unique_ptr<QTemporaryDir> AccountChannels::home_;
std::unique_ptr<RunningService> AccountChannels::service_;

TEST_F(AccountChannels, AClickOnAChannelInTheListPanePlaysItFromTheProvider) {
    clickOn(program.listWindow(), kFirstChannelRow);
    program.parkPointer();
    EXPECT_TRUE(providerAsked(providerPath(QStringLiteral("live"), QStringLiteral("502.ts"))))
        << provider_->requests().join(u'\n').toStdString();
    EXPECT_TRUE(waitUntil([&] { return playing(); }, kStreamLimit)) << "the channel did not start playing";
    program.saveShot(QStringLiteral("e2e-account-click"));
}

TEST_F(AccountChannels, PicksPostedAsTheGuidePagePostsThemPlayInTheRunningPlayer) {
    // A programme that began an hour ago, in the provider's clock (Istanbul, three hours ahead
    // of UTC all year), thirty minutes long.
    const qint64 start = QDateTime::currentSecsSinceEpoch() / 60 * 60 - 3600;
    const QString startThere = QDateTime::fromSecsSinceEpoch(start + 3 * 3600, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd:HH-mm"));
    struct Row {
        const char* what;
        QString channel;
        QString query;
        QString asked;  // of the provider
    };
    const Row rows[] = {
        {"a channel, live", QStringLiteral("Haber Bir"), {}, providerPath(QStringLiteral("live"), QStringLiteral("201.ts"))},
        {"a programme of the archive", QStringLiteral("Spor Bir"), QStringLiteral("?utc=%1&end=%2").arg(start).arg(start + 1800),
         providerPath(QStringLiteral("timeshift"), QStringLiteral("30/%1/501.ts").arg(startThere))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Stopped first, so that what plays next is the pick's.
        program.click(kStop);
        ASSERT_TRUE(waitUntil([&] { return look(program.playerShot(), kPlay) == playLook_; })) << "did not stop";
        const QString link = linkOf(row.channel);
        ASSERT_FALSE(link.isEmpty());
        ASSERT_TRUE(pickAsTheGuidePage(link + row.query)) << "no list page was told of the pick";
        EXPECT_TRUE(providerAsked(row.asked)) << provider_->requests().join(u'\n').toStdString();
        EXPECT_TRUE(waitUntil([&] { return playing(); }, kStreamLimit)) << "the pick did not play";
    }
    program.saveShot(QStringLiteral("e2e-account-picks"));
}

}  // namespace
}  // namespace lumeq::test
