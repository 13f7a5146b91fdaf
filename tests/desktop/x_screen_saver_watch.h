#pragma once
// The X server's own screen saver, watched from a connection of the test's own:
// its idle time is made short for the test (and put back afterwards), so that
// whether something holds it off shows within seconds.
#include <chrono>
#include <cstdint>

struct xcb_connection_t;

namespace lumeq::test {

class XScreenSaverWatch {
public:
    static constexpr std::chrono::seconds kIdleTime{2};

    XScreenSaverWatch();
    ~XScreenSaverWatch();
    XScreenSaverWatch(const XScreenSaverWatch&) = delete;
    XScreenSaverWatch& operator=(const XScreenSaverWatch&) = delete;

    bool ready() const { return ready_; }
    // The screen saver has come on.
    bool on() const;
    // Off again, with the idle time counted from now, as after a key press.
    void wake() const;

    // Whether the screen saver comes on within a few idle times from now.
    bool comesOn() const;

private:
    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
    bool ready_ = false;
    // The server's settings before the test.
    int16_t timeout_ = 0;
    int16_t interval_ = 0;
    uint8_t blanking_ = 0;
    uint8_t exposures_ = 0;
};

}  // namespace lumeq::test
