#pragma once
// The now-playing title line: the name of what is playing moves right to left
// through a 32-character window, one character a tick; a banner stands in while
// the engine gives no name. Characters are whole code points, so no letter is
// ever cut in two.
#include <QString>
#include <string>

#include "playback/media_player.h"
#include "ui/control.h"
#include "ui/module1.h"

namespace lumeq {

class Marquee {
public:
    Marquee(Module1& m, LabelControl& label, const MediaPlayer& media);

    // The part of a tick before the follow step: move the window on by one.
    void scroll();
    // The part after it: take in a new name, or show the banner when there is none.
    void checkName();

    static const std::u32string kBanner;
    // The banner as the title line shows it.
    static const QString& banner();

private:
    Module1& m_;
    LabelControl& label_;
    const MediaPlayer& media_;
    // The moving window's letters, reused from tick to tick.
    QString window_;
};

std::u32string decodeUtf8(const std::string& utf8);

}  // namespace lumeq
