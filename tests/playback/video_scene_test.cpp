// What the video area shows for each play state: the stream's picture or the
// one for sound alone, black where nothing of a stream is to be seen, and the
// message only while opening, buffering or after a failure.
#include <gtest/gtest.h>

#include "playback/media_player.h"
#include "playback/video_scene.h"

namespace lumeq {
namespace {

struct SceneCase {
    int state;
    bool failed;
    bool hasVideo;
    VideoScene scene;
};

class VideoSceneTest : public testing::TestWithParam<SceneCase> {};

TEST_P(VideoSceneTest, FollowsThePlayState) {
    const SceneCase& c = GetParam();
    const VideoScene scene = sceneFor(c.state, c.failed, c.hasVideo, "Radyo Deneme");
    EXPECT_EQ(static_cast<int>(scene.backdrop), static_cast<int>(c.scene.backdrop));
    EXPECT_EQ(scene.message, c.scene.message);
    EXPECT_EQ(scene.station, c.scene.station);
}

const std::string kConnecting = "Bağlanıyor...";

INSTANTIATE_TEST_SUITE_P(
    States, VideoSceneTest,
    testing::Values(
        SceneCase{Undefined, false, false, {Backdrop::Black, "", ""}},
        // Opening shows nothing of the previous stream, whatever it had.
        SceneCase{Transitioning, false, true, {Backdrop::Black, kConnecting, ""}},
        SceneCase{Transitioning, false, false, {Backdrop::Black, kConnecting, ""}},
        SceneCase{Buffering, false, true, {Backdrop::Video, kConnecting, ""}},
        SceneCase{Buffering, false, false, {Backdrop::Sound, kConnecting, "Radyo Deneme"}},
        SceneCase{Playing, false, true, {Backdrop::Video, "", ""}},
        SceneCase{Playing, false, false, {Backdrop::Sound, "", "Radyo Deneme"}},
        SceneCase{Paused, false, true, {Backdrop::Video, "", ""}},
        SceneCase{Paused, false, false, {Backdrop::Sound, "", "Radyo Deneme"}},
        // A dropped stream's last picture goes while it is reopened.
        SceneCase{Reconnecting, false, true, {Backdrop::Black, "Yeniden bağlanıyor...", ""}},
        SceneCase{Ready, true, false, {Backdrop::Black, "Yayın açılamadı", ""}},
        SceneCase{Ready, false, false, {Backdrop::Black, "", ""}},
        SceneCase{Stopped, false, true, {Backdrop::Black, "", ""}},
        SceneCase{MediaEnded, false, false, {Backdrop::Black, "", ""}}));

}  // namespace
}  // namespace lumeq
