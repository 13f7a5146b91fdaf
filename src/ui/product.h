#pragma once
// The product's names as the user sees them, in one place.
#include <QString>

namespace lumeq::product {

// The windows' captions, and the name the sound system shows for our audio.
inline QString caption() { return QStringLiteral("Lumeq Live Tv"); }
// The application title, and the list window's title label.
inline QString titleWithVersion() { return QStringLiteral("Lumeq Live Tv 2.0"); }

}  // namespace lumeq::product
