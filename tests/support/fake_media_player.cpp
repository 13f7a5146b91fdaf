#include "support/fake_media_player.h"

namespace lumeq::test {

void FakeMediaPlayer::setUrl(const std::string& u) {
    calls.push_back("url " + u);
    url = u;
}

void FakeMediaPlayer::play() { calls.push_back("play"); }
void FakeMediaPlayer::pause() { calls.push_back("pause"); }
void FakeMediaPlayer::stop() { calls.push_back("stop"); }

bool FakeMediaPlayer::setFullScreen(bool on) {
    calls.push_back(std::string("fullScreen ") + (on ? "1" : "0"));
    return !failFullScreen_;
}

void FakeMediaPlayer::enterState(int state) {
    state_ = state;
    emit playStateChange(state);
}

}  // namespace lumeq::test
