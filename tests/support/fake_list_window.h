#pragma once
// A list window that records what the player window asks of it.
#include <string>
#include <vector>

#include "channels/list_window.h"
#include "support/fake_window_platform.h"

namespace lumeq::test {

class FakeListWindow : public ListWindow {
public:
    void load() override { calls.push_back("load"); }
    bool visible() const override { return visible_; }
    void setVisible(bool v) override {
        calls.push_back(v ? "show" : "hide");
        visible_ = v;
    }
    void koordinat() override { calls.push_back("koordinat"); }
    TwipsWindow& window() override { return window_; }
    std::optional<std::string> listPaneLocation() const override { return location; }
    void moveChannel(const ChannelMove& move, std::function<void(const ChannelOnList&)> moved) override {
        moves.push_back({move, std::move(moved)});
    }
    int channelCount() const override { return channels; }

    std::vector<std::string> calls;
    std::optional<std::string> location;
    // The moves asked, oldest first, each with what hears the page's answer.
    struct Move {
        ChannelMove move;
        std::function<void(const ChannelOnList&)> moved;
    };
    std::vector<Move> moves;
    int channels = 0;
    FakeWindowPlatform platform;

private:
    bool visible_ = false;
    TwipsWindow window_{platform, 4600, 4350};
};

}  // namespace lumeq::test
