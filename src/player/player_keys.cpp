#include "player/player_keys.h"

#include <QKeyEvent>
#include <iterator>

#include "player/form1.h"

namespace lumeq {

namespace {
// Each key of a skin button, as the button's picture shows it.
const std::pair<int, SkinButton Form1::*> kButtonKeys[] = {
    {Qt::Key_Space, &Form1::buton_play},   {Qt::Key_M, &Form1::buton_mute},
    {Qt::Key_Plus, &Form1::buton_arti},    {Qt::Key_Minus, &Form1::buton_eksi},
    {Qt::Key_F, &Form1::buton_tamekran},
};
}  // namespace

PlayerKeys::PlayerKeys(Form1& form) : form_(form) {
    digitsWait_.setSingleShot(true);
    digitsWait_.setInterval(kDigitsWaitMs);
    QObject::connect(&digitsWait_, &QTimer::timeout, &digitsWait_, [this] { takeDigits(); });
    noticeShown_.setSingleShot(true);
    noticeShown_.setInterval(kNoticeMs);
    QObject::connect(&noticeShown_, &QTimer::timeout, &noticeShown_, [this] { form_.media().setNotice({}); });
}

bool PlayerKeys::press(const QKeyEvent& key) {
    // Shortcuts with Ctrl, Alt or the logo key are the desktop's.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int code = key.key();
    for (const auto& [buttonKey, button] : kButtonKeys) {
        if (code != buttonKey) continue;
        (form_.*button).click();
        return true;
    }
    if (!channelsOffered()) return false;
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        digit(code - Qt::Key_0);
        return true;
    }
    switch (code) {
    case Qt::Key_PageDown:
        step(1);
        return true;
    case Qt::Key_PageUp:
        step(-1);
        return true;
    case Qt::Key_Backspace:
        move({ChannelMove::Back});
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without digits typed, Enter stays the list page's (it picks the row chosen there).
        if (digits_.isEmpty()) return false;
        takeDigits();
        return true;
    default:
        return false;
    }
}

void PlayerKeys::step(int direction) {
    if (channelsOffered()) move({ChannelMove::Step, direction});
}

bool PlayerKeys::canStep() const { return form_.listWindow() && form_.listWindow()->channelCount() >= 2; }

bool PlayerKeys::channelsOffered() const { return form_.listWindow() && form_.listWindow()->channelCount() > 0; }

void PlayerKeys::move(const ChannelMove& move) {
    form_.listWindow()->moveChannel(move, [this](const ChannelOnList& channel) {
        showNotice(channel.number + QLatin1Char(' ') + channel.name);
    });
}

void PlayerKeys::digit(int value) {
    if (digits_.size() < kMostDigits) digits_ += QString::number(value);
    noticeShown_.stop();
    form_.media().setNotice((digits_ + QLatin1Char('_')).toStdString());
    digitsWait_.start();
}

void PlayerKeys::takeDigits() {
    digitsWait_.stop();
    const int number = digits_.toInt();
    digits_.clear();
    // The digits go; the channel's name comes with the page's answer, if it has that number.
    form_.media().setNotice({});
    move({ChannelMove::Number, number});
}

void PlayerKeys::showNotice(const QString& text) {
    form_.media().setNotice(text.toStdString());
    noticeShown_.start();
}

}  // namespace lumeq
