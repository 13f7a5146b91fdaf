#pragma once
// The list window comes into being on its first use, during the player window's
// load step: a copy that ends at its one-copy check never starts a web engine.
#include <functional>
#include <memory>

#include "channels/list_window.h"

namespace lumeq {

template <typename Window>
class FirstUseListWindow : public ListWindow {
public:
    // make builds the window; listOf gives its ListWindow side.
    FirstUseListWindow(std::function<std::unique_ptr<Window>()> make, std::function<ListWindow&(Window&)> listOf)
        : make_(std::move(make)), listOf_(std::move(listOf)) {}

    void load() override { list().load(); }
    bool visible() const override { return list().visible(); }
    void setVisible(bool visible) override { list().setVisible(visible); }
    void koordinat() override { list().koordinat(); }
    TwipsWindow& window() override { return list().window(); }
    std::optional<std::string> listPaneLocation() const override { return list().listPaneLocation(); }
    void moveChannel(const ChannelMove& move, std::function<void(const ChannelOnList&)> moved) override {
        list().moveChannel(move, std::move(moved));
    }
    int channelCount() const override { return list().channelCount(); }

    Window* created() const { return window_.get(); }

private:
    ListWindow& list() const {
        if (!window_) window_ = make_();
        return listOf_(*window_);
    }

    std::function<std::unique_ptr<Window>()> make_;
    std::function<ListWindow&(Window&)> listOf_;
    mutable std::unique_ptr<Window> window_;
};

}  // namespace lumeq
