#pragma once
// A media engine that records what it is asked and lets a test set its state.
// After simulatePlayback() it also plays like the real engine (the engine
// contract suite holds it to that): a known address opens (9) and plays (3) a
// moment later, on the event loop; any other fails (10); a refused address
// fails at once; pause, stop, play and closing act as the engine's do.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "playback/media_player.h"

namespace lumeq::test {

class FakeMediaPlayer : public MediaPlayer {
public:
    void setUrl(const std::string& url) override;
    PlayState playState() const override { return static_cast<PlayState>(state_); }
    void play() override;
    void pause() override;
    void stop() override;
    void setVolume(int volume) override { calls.push_back("volume " + std::to_string(volume)); volume_ = volume; }
    int mute() const override { return mute_; }
    void setMute(int value) override { calls.push_back("mute " + std::to_string(value)); mute_ = value; }
    std::optional<std::string> currentMediaName() const override { return name_; }
    bool hasVideo() const override { return video_; }
    bool setFullScreen(bool on) override;
    void setUiMode(const std::string& mode) override { calls.push_back("uiMode " + mode); }
    void setSkinCoversFrom(int windowRow) override { skinCoversFrom = windowRow; }
    void setEnableContextMenu(bool e) override { calls.push_back(std::string("enableContextMenu ") + (e ? "1" : "0")); }
    void setStretchToFit(bool s) override { calls.push_back(std::string("stretchToFit ") + (s ? "1" : "0")); }
    std::vector<MediaTrack> tracks() const override { return tracks_; }
    // Recorded as "sound 2", "subtitle 1" or "subtitle none"; marks the track as an engine does.
    void chooseTrack(MediaTrack::Kind kind, std::optional<int64_t> id) override;
    void setNotice(const std::string& text) override { notice = text; }

    // Test controls.
    void enterState(int state);             // sets the state and raises the event
    void setReportedMute(int v) { mute_ = v; }
    void setName(std::optional<std::string> n) { name_ = std::move(n); }
    void setHasVideo(bool video);  // raises the event when it changes
    void failFullScreen(bool fail) { failFullScreen_ = fail; }
    void setTracks(std::vector<MediaTrack> tracks) { tracks_ = std::move(tracks); }
    // From now on, play like an engine; `streams` maps each playable address to
    // the name it gives.
    void simulatePlayback(std::map<std::string, std::string> streams);

    std::vector<std::string> calls;
    std::string url;
    std::optional<int> skinCoversFrom;  // the last row told, kept out of calls
    std::string notice;                 // the notice shown now, kept out of calls
    int volume() const { return volume_; }

private:
    void open();
    void settle(int state, std::optional<std::string> name);

    int state_ = Undefined;
    int volume_ = 50;
    int mute_ = 0;
    bool failFullScreen_ = false;
    bool video_ = false;
    std::optional<std::string> name_;
    std::vector<MediaTrack> tracks_;
    bool simulating_ = false;
    std::map<std::string, std::string> streams_;
    int opening_ = 0;  // counts opens, so that a superseded one does not land
};

}  // namespace lumeq::test
