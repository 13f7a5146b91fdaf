#pragma once
// The run state shared by the windows. Every value starts empty; an empty value
// counts as 0 in arithmetic and number comparisons and as "" in text comparisons.
#include <optional>
#include <string>

namespace lumeq {

template <typename T>
using Maybe = std::optional<T>;

template <typename T>
double num(const Maybe<T>& v) { return v ? static_cast<double>(*v) : 0.0; }

template <typename S>
S text(const Maybe<S>& v) { return v ? *v : S{}; }

struct Module1 {
    Maybe<int> volume;             // 0..100 in steps of 20
    Maybe<double> video_height;    // pixels
    Maybe<float> grip_x;           // twips
    Maybe<float> grip_y;           // twips
    Maybe<int> grip_held;          // 1 while the grip is held
    Maybe<int> on_top;             // 1 while the player window stays on top
    Maybe<std::u32string> marquee_text;
    Maybe<std::u32string> last_title;
    Maybe<int> marquee_pos;        // 1-based
    Maybe<float> last_left;        // twips
    Maybe<float> last_top;         // twips
    Maybe<std::string> last_list_url;
};

}  // namespace lumeq
