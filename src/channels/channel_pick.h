#pragma once
// `kanal`'s rule: a channel link moves the list pane to the list page's address,
// "#" and the stream address; everything after the first "#" goes to the player.
#include <optional>
#include <string>

#include "ui/module1.h"

namespace lumeq {

// Takes in the list pane's location (nullopt when it could not be read) and
// returns the text to hand to the media engine as its URL, or nullopt when there
// is nothing to hand over. Remembers a new location in `last_list_url`.
std::optional<std::string> pickChannel(Module1& m, const std::optional<std::string>& location);

}  // namespace lumeq
