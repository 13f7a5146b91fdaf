#pragma once
// What the soak switches between: live channels on loopback (HLS streams written by
// running ffmpeg encoders, and an MPEG-TS clip over HTTP), and addresses that fail in
// each way a list page can lead the player astray.
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "support/loopback_http_server.h"
#include "support/test_streams.h"

namespace lumeq::test {

struct SoakAddress {
    std::string name;  // for messages
    std::string url;   // what goes after the "#" of the list pane's location
    bool plays;        // a channel that plays, or an address that fails
};

class SoakChannels {
public:
    SoakChannels();
    // Whether everything could be made; error() tells what could not.
    bool ready() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    const std::vector<SoakAddress>& addresses() const { return addresses_; }

private:
    // One encoder per live stream, each in a folder of its own with a server of its own.
    TestStreams first_, second_;
    std::unique_ptr<LoopbackHttpServer> firstServer_, secondServer_;
    std::vector<SoakAddress> addresses_;
    QString error_;
};

}  // namespace lumeq::test
