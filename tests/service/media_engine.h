#pragma once
// libmpv, the engine the player uses, as the tests' viewer of a stream.
#include <QString>

#include <map>
#include <string>

namespace lumeq::service {

struct EngineView {
    QString title;     // media-title, what the player's title line shows
    double played = 0; // seconds
    std::map<std::string, std::string> tags;  // the stream's metadata, from which the player names it
};

// Plays the address in libmpv, the engine the player uses, without picture or sound output,
// until it has played a second under the expected title (any title when it is empty), or the
// time is up.
EngineView playInEngine(const QString& address, const QString& expectedTitle, int timeoutMs = 40000);

}  // namespace lumeq::service
