#pragma once
// The options libmpv gets before it starts.
struct mpv_handle;

namespace lumeq {

// Throws std::runtime_error naming the option libmpv refused.
void configure(mpv_handle* mpv);

}  // namespace lumeq
