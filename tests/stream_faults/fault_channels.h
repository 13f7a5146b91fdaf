#pragma once
// What the fault suite plays: media made with ffmpeg at test time (a 60 s
// MPEG-TS clip, a live HLS, an MP3 whose title is 1 MB long), a
// misbehaving stream server over them, and a channel list page with one link
// per channel, served where the program looks for its list page (the service
// host's port, 8470 by default: run under the ports lock).
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "support/loopback_http_server.h"
#include "support/stream_fault_server.h"
#include "support/test_streams.h"

namespace lumeq::test {

class FaultChannels {
public:
    // Made once; ready() tells whether everything could be made.
    FaultChannels();

    bool ready() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    StreamFaultServer& server() { return *faults_; }

    // The clip as a live stream; another channel gives another address for it.
    std::string liveClipUrl(int channel = 1) const;
    std::string hlsUrl() const;        // the live HLS
    std::string hugeTitleUrl() const;  // the MP3 with the 1 MB title
    std::string drippingUrl() const;   // the clip, a byte a second

    // Serves the list page with a link to each address, the link to
    // addresses[i] having the element id linkId(i); and the advert page.
    // False when the site's port is taken.
    bool publishList(const std::vector<std::string>& addresses);
    static QString linkId(std::size_t index);

private:
    TestStreams streams_;
    std::unique_ptr<StreamFaultServer> faults_;
    std::unique_ptr<LoopbackHttpServer> site_;
    QString error_;
};

}  // namespace lumeq::test
