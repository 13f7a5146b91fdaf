#pragma once
// What the player window asks of the list window.
#include <optional>
#include <string>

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
};

}  // namespace lumeq
