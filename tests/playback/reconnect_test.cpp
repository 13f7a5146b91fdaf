// libmpv with streams that go wrong, from a server that misbehaves on purpose:
// a live stream that drops is reopened by the engine itself while it stays the
// chosen one, a server that stays dead ends in the failure, stop and a new
// address end the retries, and a stream that never gives anything playable
// fails without being retried. Short waits and limits keep the runs short;
// the player's own ones are held by the fault suite (tests/stream_faults).
#include <gtest/gtest.h>

#include "engine_world.h"
#include "playback/video_view.h"
#include "support/stream_fault_server.h"

namespace lumeq::test {
namespace {

using namespace std::chrono_literals;

// Eight tries 400 ms apart: a test sees the server dead for a second and a half
// before the tries run out.
ReconnectPolicy quickPolicy() {
    return {8s, 4s, std::vector<std::chrono::milliseconds>(8, 400ms)};
}

const QString kLiveClip = "yayin/Haber Kanalı.ts";  // 60 s in EngineWorld
const QString kLivePath = "/live/";

class ReconnectTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EngineWorld::get().ready()) << EngineWorld::get().error().toStdString();
        faults_ = std::make_unique<StreamFaultServer>(EngineWorld::get().streams().root());
        player_ = std::make_unique<ShownPlayer>(quickPolicy());
        log_ = std::make_unique<StateLog>(**player_);
        live_ = faults_->liveUrl(kLiveClip, 60s);
    }

    void TearDown() override {
        if (log_) log_->expectWellFormed(Undefined);
    }

    MpvMediaPlayer& engine() { return **player_; }
    bool reaches(int state, std::chrono::milliseconds timeout = 30s) { return player_->reaches(state, timeout); }
    QString message() const { return player_->view()->message(); }
    void playLive() {
        engine().setUrl(live_);
        ASSERT_TRUE(reaches(Playing)) << "state " << engine().playState();
        log_->clear();
    }
    // Longer than any wait between two tries: what has not happened by then
    // does not happen.
    bool staysFor(int state, std::chrono::milliseconds span = 1500ms) {
        return !waitUntil([&] { return engine().playState() != state; }, span);
    }

    std::unique_ptr<StreamFaultServer> faults_;
    std::unique_ptr<ShownPlayer> player_;
    std::unique_ptr<StateLog> log_;
    std::string live_;
};

TEST_F(ReconnectTest, ALiveStreamThatDropsIsReopenedByItself) {
    playLive();
    const int requests = faults_->requestsFor(kLivePath);
    faults_->dropLiveConnections();
    ASSERT_TRUE(reaches(Reconnecting));
    EXPECT_EQ(message(), "Yeniden bağlanıyor...");
    EXPECT_EQ(engine().currentMediaName(), "Haber Kanalı") << "the name stays in the title line";
    EXPECT_TRUE(reaches(Playing));
    EXPECT_EQ(message(), "");
    EXPECT_GT(faults_->requestsFor(kLivePath), requests);
    EXPECT_FALSE(log_->saw(Ready));
    EXPECT_FALSE(log_->saw(MediaEnded));
    log_->expectWellFormed(Playing);
}

TEST_F(ReconnectTest, ADeadServerIsTriedAgainUntilItComesBack) {
    playLive();
    faults_->setDown(true);
    ASSERT_TRUE(reaches(Reconnecting));
    EXPECT_TRUE(staysFor(Reconnecting)) << "state " << engine().playState();
    faults_->setDown(false);
    EXPECT_TRUE(reaches(Playing));
    EXPECT_FALSE(log_->saw(Ready));
}

TEST_F(ReconnectTest, AServerThatStaysDeadEndsInTheFailureAndIsLeftAlone) {
    playLive();
    faults_->setDown(true);
    ASSERT_TRUE(reaches(Reconnecting));
    ASSERT_TRUE(reaches(Ready));
    EXPECT_EQ(message(), "Yayın açılamadı");
    EXPECT_EQ(engine().currentMediaName(), std::nullopt);
    const int requests = faults_->requestsFor(kLivePath);
    faults_->setDown(false);
    EXPECT_TRUE(staysFor(Ready));
    EXPECT_EQ(faults_->requestsFor(kLivePath), requests);
    engine().play();  // the viewer tries again
    EXPECT_TRUE(reaches(Playing));
}

struct CancelCase {
    const char* title;
    void (*act)(MpvMediaPlayer& engine);
    int state;
};

class ReconnectCancelTest : public ReconnectTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(ReconnectCancelTest, EndsTheRetries) {
    playLive();
    faults_->setDown(true);
    ASSERT_TRUE(reaches(Reconnecting));
    GetParam().act(engine());
    ASSERT_TRUE(reaches(GetParam().state));
    const int requests = faults_->requestsFor(kLivePath);
    faults_->setDown(false);
    EXPECT_TRUE(staysFor(GetParam().state)) << "state " << engine().playState();
    EXPECT_EQ(faults_->requestsFor(kLivePath), requests) << "the dropped stream was tried again";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ReconnectCancelTest,
    testing::Values(CancelCase{"Stop", [](MpvMediaPlayer& e) { e.stop(); }, Stopped},
                    CancelCase{"AnotherChannel", [](MpvMediaPlayer& e) { e.setUrl(EngineWorld::get().tsUrl); },
                               Playing},
                    CancelCase{"Closing", [](MpvMediaPlayer& e) { e.setUrl(""); }, Ready}),
    [](const testing::TestParamInfo<CancelCase>& test) { return std::string(test.param.title); });

TEST_F(ReconnectTest, ALiveHlsWhoseSegmentsGoMissingIsReopenedOnceTheyAreBack) {
    engine().setUrl(faults_->hlsUrl("kanal1/index.m3u8"));
    ASSERT_TRUE(reaches(Playing));
    log_->clear();
    faults_->setSegmentsMissing(true);
    ASSERT_TRUE(reaches(Reconnecting)) << "state " << engine().playState();
    EXPECT_TRUE(log_->saw(Buffering)) << "libmpv waits for the segments: a stall, not an end";
    faults_->setSegmentsMissing(false);
    EXPECT_TRUE(reaches(Playing));
    EXPECT_EQ(engine().currentMediaName(), "kanal1");
    EXPECT_FALSE(log_->saw(Ready));
}

TEST_F(ReconnectTest, AStreamThatNeverGivesAnythingPlayableFailsWithoutRetries) {
    engine().setUrl(faults_->drippingUrl(kLiveClip));
    ASSERT_TRUE(reaches(Ready)) << "state " << engine().playState();
    EXPECT_EQ(message(), "Yayın açılamadı");
    EXPECT_TRUE(staysFor(Ready));
    EXPECT_EQ(faults_->requestsFor("/drip/"), 1);
    EXPECT_FALSE(log_->saw(Reconnecting));
}

}  // namespace
}  // namespace lumeq::test
