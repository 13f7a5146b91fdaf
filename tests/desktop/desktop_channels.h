#pragma once
// What the desktop suite plays: a live TV channel (a live HLS with a picture,
// "Canlı Kanal") and a radio station (sound alone, "Radyo Deneme"), made with
// ffmpeg at test time and served on loopback together with a list page of two
// big coloured links, where the program looks for its list page (the service
// host's port, 8470 by default, waited for while another test holds it).
#include <QString>

#include <memory>
#include <string>

#include "running_player.h"
#include "support/loopback_http_server.h"
#include "support/test_streams.h"

namespace lumeq::test {

enum class Channel { Tv, Radio };

class DesktopChannels {
public:
    // Made once; ready() tells whether everything could be made.
    DesktopChannels();

    bool ready() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    static const QString kTvName;
    static const QString kRadioName;

    // Waits until the program's list window shows the list page, then clicks
    // the channel's link in it; false when the page never showed.
    bool pick(const RunningPlayer& program, Channel channel) const;

private:
    TestStreams streams_;
    std::unique_ptr<LoopbackHttpServer> site_;
    QString error_;
};

}  // namespace lumeq::test
