#pragma once
// The stream address comes from a web page, so the engine opens only what is
// plainly a network stream: a page must never make the player read local files
// or open a camera, a microphone or one of the engine's own pseudo-protocols.
#include <string>

namespace lumeq {

// True for "scheme://host..." with a network streaming scheme (http, https,
// rtmp and its variants, rtsp, rtsps, mms, mmsh, mmst, rtp, udp, srt), a
// non-empty host and no control characters; false for everything else (file:,
// fd:, lavfi:, av:, edl:, memory:, a bare path, an empty text, ...).
bool isStreamAddress(const std::string& address);

}  // namespace lumeq
