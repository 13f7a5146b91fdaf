#pragma once
// libmpv, opened when the first engine is made rather than when the program
// starts: its libraries (most of the ones the program loads) then cost nothing
// before the windows' first paint. The program does not link libmpv; this layer
// defines the mpv_* functions the player calls, each passing the call on to
// libmpv's own. mpv_create opens the library on its first call and returns
// nullptr, as it does for any failure to start, when it cannot be opened.
namespace lumeq::libmpv {

// The library the player opens: Debian 12's libmpv2, API 2.
inline constexpr const char* kFileName = "libmpv.so.2";

// Opens the library at `fileName` (a name the dynamic loader looks up in the
// system's library folders, never a path the environment gives) and takes the
// functions the player uses from it; true once one is open, false (with one
// line in the log) when this one cannot be opened or lacks one of them. Safe
// from any thread.
bool open(const char* fileName = kFileName);

}  // namespace lumeq::libmpv
