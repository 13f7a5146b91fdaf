#pragma once
// A cached MP3 loop played by the clock: frame by frame, each due when the ones before it
// have played, and a listener may start at any frame.
#include "builtin/media_loop.h"

namespace lumeq::service {

class Mp3Loop : public MediaLoop {
public:
    explicit Mp3Loop(QByteArray mp3);
};

}  // namespace lumeq::service
