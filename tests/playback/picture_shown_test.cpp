// The video surface's word that a stream's picture reached the screen (the
// benchmarks time channel picks by it): it comes for the open stream's own
// frames once they show, never for the black of a stream still opening, for
// the previous stream's last frame, or for sound alone.
#include <gtest/gtest.h>

#include "engine_world.h"
#include "playback/video_view.h"

namespace lumeq::test {
namespace {

class PictureShownTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EngineWorld::get().ready()) << EngineWorld::get().error().toStdString();
        QObject::connect(player_.view(), &VideoView::pictureShown, &context_, [this](bool newFrame) {
            if (pictures_++ == 0) stateAtFirst_ = player_->playState();
            newFrames_ += newFrame;
        });
    }

    void forget() { pictures_ = newFrames_ = 0; }
    bool newFramesShown(int count) {
        return waitUntil([&] { return newFrames_ >= count; });
    }

    ShownPlayer player_;
    QObject context_;
    int pictures_ = 0;
    int newFrames_ = 0;
    int stateAtFirst_ = Undefined;
};

// The picture shows only where the scene lets the video through.
bool showsVideo(int state) { return state == Playing || state == Buffering || state == Paused; }

TEST_F(PictureShownTest, ComesWhenTheFirstFramesShowAndWithEachNewOne) {
    player_->setUrl(EngineWorld::get().tsUrl);
    ASSERT_TRUE(newFramesShown(5));
    EXPECT_TRUE(showsVideo(stateAtFirst_)) << stateAtFirst_;
}

TEST_F(PictureShownTest, WaitsForTheNextStreamsOwnFramesAfterASwitch) {
    player_->setUrl(EngineWorld::get().tsUrl);
    ASSERT_TRUE(newFramesShown(1));
    forget();
    player_->setUrl(EngineWorld::get().mkvUrl);
    ASSERT_TRUE(newFramesShown(1));
    EXPECT_TRUE(showsVideo(stateAtFirst_)) << stateAtFirst_;
}

TEST_F(PictureShownTest, NeverComesForSoundAlone) {
    player_->setUrl(EngineWorld::get().tsUrl);
    ASSERT_TRUE(newFramesShown(1));
    forget();
    player_->setUrl(EngineWorld::get().radioUrl);
    ASSERT_TRUE(player_.reaches(Playing));
    // Two seconds of playing: a picture would have come by then.
    waitUntil([&] { return pictures_ > 0; }, std::chrono::seconds(2));
    EXPECT_EQ(pictures_, 0);
}

}  // namespace
}  // namespace lumeq::test
