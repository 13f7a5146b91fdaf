#pragma once
// The options libmpv gets before it starts.
#include <string>
#include <vector>

struct mpv_handle;

namespace lumeq {

// languages: the sound track's languages to look for, best first (preferredLanguages).
// Throws std::runtime_error naming the option libmpv refused.
void configure(mpv_handle* mpv, const std::vector<std::string>& languages);

}  // namespace lumeq
