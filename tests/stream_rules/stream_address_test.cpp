// Which addresses from a web page the engine may open.
#include <gtest/gtest.h>

#include "stream_rules/stream_address.h"

namespace lumeq {
namespace {

struct AddressCase {
    const char* address;
    bool opened;
};

class StreamAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(StreamAddressTest, OpensNetworkStreamsOnly) {
    EXPECT_EQ(isStreamAddress(GetParam().address), GetParam().opened) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    NetworkStreams, StreamAddressTest,
    testing::Values(AddressCase{"http://127.0.0.1:8470/kanal1/index.m3u8", true},
                    AddressCase{"https://yayin.example.com/tv/kanal.ts?token=1", true},
                    AddressCase{"HTTP://Yayin.Example.com/radyo", true},
                    AddressCase{"rtmp://cdn.example.com/live/kanal1", true},
                    AddressCase{"rtmpe://cdn.example.com/live/kanal1", true},
                    AddressCase{"rtsp://10.0.0.5:554/stream1", true},
                    AddressCase{"rtsps://kamera.example.com/ana", true},
                    AddressCase{"mms://media.example.com/kanal", true},
                    AddressCase{"mmsh://media.example.com/kanal", true},
                    AddressCase{"rtp://239.1.1.1:5004", true},
                    AddressCase{"udp://@239.1.1.1:1234", true},
                    AddressCase{"srt://yayin.example.com:9000", true},
                    AddressCase{"http://user:secret@host.example.com/tv", true},
                    AddressCase{"http://[::1]:8470/tv.ts", true}));

INSTANTIATE_TEST_SUITE_P(
    LocalOrSpecial, StreamAddressTest,
    testing::Values(AddressCase{"", false},
                    AddressCase{"file:///etc/passwd", false},
                    AddressCase{"FILE:///etc/passwd", false},
                    AddressCase{"/etc/passwd", false},
                    AddressCase{"kanal1/index.m3u8", false},
                    AddressCase{"C:\\tv\\kanal.ts", false},
                    AddressCase{"lavfi://testsrc", false},
                    AddressCase{"av://lavfi:sine", false},
                    AddressCase{"edl://%20%/etc/passwd", false},
                    AddressCase{"memory://merhaba", false},
                    AddressCase{"fd://0", false},
                    AddressCase{"v4l2:///dev/video0", false},
                    AddressCase{"dvb://1@Kanal", false},
                    AddressCase{"ytdl://kanal", false},
                    AddressCase{"slice://0@http://host/kanal.ts", false},
                    AddressCase{"httpx://host/kanal.ts", false},
                    AddressCase{"data:video/mp2t;base64,AAAA", false}));

INSTANTIATE_TEST_SUITE_P(
    Malformed, StreamAddressTest,
    testing::Values(AddressCase{"http:/etc/passwd", false},
                    AddressCase{"http:///etc/passwd", false},
                    AddressCase{"http://:8470/kanal.ts", false},
                    AddressCase{"http://user@/kanal.ts", false},
                    AddressCase{"http://[]/kanal.ts", false},
                    AddressCase{" http://host/kanal.ts", false},
                    AddressCase{"http://host/kanal.ts\nfile:///etc/passwd", false},
                    AddressCase{"http://host/kanal\t.ts", false}));

}  // namespace
}  // namespace lumeq
