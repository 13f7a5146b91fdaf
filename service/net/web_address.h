#pragma once
// Whether a text the user gave names something on the web: playlists, guides and logos are
// either that or a file path.
#include <QString>

namespace lumeq::service {

// True for an http or https address.
bool isWebAddress(const QString& text);

}  // namespace lumeq::service
