#pragma once
// The times of an XMLTV guide.
#include <QtGlobal>

#include <optional>
#include <string_view>

namespace lumeq::service {

// "YYYYMMDDhhmmss +HHMM" as seconds since the epoch. The seconds may be left out, the zone
// may also read "+HH:MM", "Z", "UTC" or "GMT", and a time without a zone is UTC. Nothing for
// any other text, and for dates and times that do not exist.
std::optional<qint64> xmltvTime(std::string_view text);

}  // namespace lumeq::service
