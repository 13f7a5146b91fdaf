#pragma once
// What the player window asks of the list window.
#include <functional>
#include <optional>
#include <string>

#include "channels/channel_move.h"
#include "ui/twips_window.h"

namespace lumeq {

class ListWindow {
public:
    virtual ~ListWindow() = default;
    virtual void load() = 0;                 // first use: docks and starts loading the pages
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void koordinat() = 0;            // dock against the player window's right edge
    virtual TwipsWindow& window() = 0;       // moved by the follow step
    // The list pane's address as the page itself has it, fragment included;
    // nullopt when it cannot be read.
    virtual std::optional<std::string> listPaneLocation() const = 0;
    // Asks the list page to move to another channel; `moved` hears which channel it is on
    // then, and nothing is heard when it had none to go to. While the page is not shown
    // (before its first load has ended, or in the failure layout) nothing is asked.
    virtual void moveChannel(const ChannelMove& move, std::function<void(const ChannelOnList&)> moved) = 0;
    // How many channels the page's moves go through, as it last told; 0 while it is not shown.
    virtual int channelCount() const = 0;
};

}  // namespace lumeq
