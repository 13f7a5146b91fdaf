// The real engine with stream kinds beyond files over HTTP, each from a real
// server on loopback: RTSP, an icecast2 station whose song changes while it
// plays, and every kind the bundled channel service offers.
#include <gtest/gtest.h>

#include <QUrl>

#include "engine_world.h"
#include "icecast_station.h"
#include "playback/video_view.h"
#include "rtsp_stream.h"
#include "running_service.h"

namespace lumeq::test {
namespace {

using service::RunningService;
using service::ServicePorts;

using namespace std::chrono_literals;

bool nearColour(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) < 24 && std::abs(qGreen(pixel) - colour.green()) < 24 &&
           std::abs(qBlue(pixel) - colour.blue()) < 24;
}

QRgb centreOf(const QImage& picture) { return picture.pixel(picture.rect().center()); }

TEST(RtspStreamTest, PlaysAServerThatSendsOverUdpOnly) {
    const QColor blue(0x30, 0x40, 0xd0);
    RtspStream stream;
    ASSERT_TRUE(stream.start("kanal", blue, 30s)) << stream.error().toStdString();
    ShownPlayer player;
    player->setUrl(stream.url());
    ASSERT_TRUE(player.reaches(Playing, 60s)) << stream.url() << " state " << player->playState();
    EXPECT_EQ(player->currentMediaName(), "kanal");
    EXPECT_TRUE(waitUntil([&] { return nearColour(centreOf(player.picture()), blue); }))
        << std::hex << centreOf(player.picture());
}

TEST(IcecastStationTest, FollowsTheSongTitleWhileItPlays) {
    IcecastStation station;
    ASSERT_TRUE(station.start("Radyo Deneme", "Şarkıcı - İlk Şarkı", 30s)) << station.error().toStdString();
    ShownPlayer player;
    player->setUrl(station.url());
    ASSERT_TRUE(player.reaches(Playing));
    EXPECT_TRUE(waitUntil([&] { return player->currentMediaName() == "Şarkıcı - İlk Şarkı"; }, 30s))
        << player->currentMediaName().value_or("(none)");

    ASSERT_TRUE(station.setTitle("Türkücü - İkinci Şarkı"));
    EXPECT_TRUE(waitUntil([&] { return player->currentMediaName() == "Türkücü - İkinci Şarkı"; }, 30s))
        << player->currentMediaName().value_or("(none)");
    EXPECT_EQ(player->playState(), Playing);
    // The sound picture names the station, not the song.
    EXPECT_EQ(player.view()->scene().backdrop, Backdrop::Sound);
    EXPECT_EQ(player.view()->scene().station, "Radyo Deneme");
}

struct ServiceStream {
    const char* kind;
    bool radio;        // on the radio port, sound alone
    const char* path;  // on the web port, or the radio port for a station
    const char* name;
};

// The bundled channel service, started once for all its kinds.
class ServiceStreamTest : public testing::TestWithParam<ServiceStream> {
protected:
    static void SetUpTestSuite() {
        service_ = new RunningService();
        // The first run of a build encodes the service's loops; later runs start from its cache.
        onAir_ = service_->waitUntilOnAir();
    }
    static void TearDownTestSuite() {
        delete service_;
        service_ = nullptr;
    }

    static RunningService* service_;
    static bool onAir_;
};

RunningService* ServiceStreamTest::service_ = nullptr;
bool ServiceStreamTest::onAir_ = false;

const ServiceStream kServiceStreams[] = {
    {"Hls", false, "/live/Lumeq%20Haber.m3u8", "Lumeq Haber"},
    {"HlsWithTurkishLetters", false, "/live/%C3%87ocuk%20Kanal%C4%B1.m3u8", "Çocuk Kanalı"},
    {"MpegTsOverHttp", false, "/tv/Lumeq%20Belgesel.ts", "Lumeq Belgesel"},
    {"RadioMp3", true, "/Radyo%20Lumeq.mp3", "Radyo Lumeq"},
};

TEST_P(ServiceStreamTest, PlaysUnderTheChannelsName) {
    ASSERT_TRUE(onAir_) << service_->log().toStdString();
    const ServiceStream& s = GetParam();
    const quint16 port = s.radio ? service_->ports().icecast : service_->ports().web;
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + s.path;
    ShownPlayer player;
    player->setUrl(url);
    ASSERT_TRUE(player.reaches(Playing, 60s)) << url << " state " << player->playState();
    EXPECT_TRUE(waitUntil([&] { return player->currentMediaName() == s.name; }))
        << player->currentMediaName().value_or("(none)");
    EXPECT_EQ(player.view()->scene().backdrop, s.radio ? Backdrop::Sound : Backdrop::Video);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ServiceStreamTest, testing::ValuesIn(kServiceStreams),
                         [](const testing::TestParamInfo<ServiceStream>& test) {
                             return std::string(test.param.kind);
                         });

}  // namespace
}  // namespace lumeq::test
