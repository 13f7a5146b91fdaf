#include "player/desktop_media_controls.h"

#include <algorithm>
#include <cmath>

namespace lumeq {

namespace {
constexpr int kVolumeStep = 20;
constexpr int kFullVolume = 100;

// As the play button's picture tells it: only state 3 shows the pause picture
// and pauses on a click.
QString statusOf(int playState) {
    switch (playState) {
    case Playing:
        return QStringLiteral("Playing");
    case Paused:
        return QStringLiteral("Paused");
    default:
        return QStringLiteral("Stopped");
    }
}
}  // namespace

DesktopMediaControls::DesktopMediaControls(Form1& form, const Module1& m, std::function<void()> raise)
    : form_(form), m_(m), raise_(std::move(raise)) {}

DesktopMediaControls::Seen DesktopMediaControls::seen() const {
    // Between ticks the title line holds what the last tick left there: the
    // banner, or a window of the name in last_title.
    const bool banner = form_.Label1.text() == Marquee::banner();
    return {statusOf(form_.media().playState()),
            banner ? QString() : QString::fromStdU32String(text(m_.last_title)),
            num(m_.volume) / kFullVolume, form_.keys.canStep()};
}

void DesktopMediaControls::playPause() { form_.buton_play.click(); }

void DesktopMediaControls::play() {
    if (form_.media().playState() != Playing) form_.buton_play.click();
}

void DesktopMediaControls::pause() {
    if (form_.media().playState() == Playing) form_.buton_play.click();
}

void DesktopMediaControls::stop() { form_.buton_stop.click(); }

void DesktopMediaControls::next() { form_.keys.step(1); }

void DesktopMediaControls::previous() { form_.keys.step(-1); }

void DesktopMediaControls::setVolume(double level) {
    if (std::isnan(level)) return;
    const double target = std::round(std::clamp(level, 0.0, 1.0) * kFullVolume / kVolumeStep) * kVolumeStep;
    const long steps = std::lround((target - num(m_.volume)) / kVolumeStep);
    for (long i = 0; i < steps; ++i) form_.transport.volumeUp();
    for (long i = 0; i > steps; --i) form_.transport.volumeDown();
}

}  // namespace lumeq
