#pragma once
// The player's keys, in the player window, the list window and full screen. A key of a skin
// button presses and releases that button, so it does what a click does and its picture
// follows. The channel keys ask the list page to move, as a click on a channel moves it,
// and show the channel switched to over the picture; typed digits show there as they come.
#include <QString>
#include <QTimer>

#include "channels/channel_move.h"

class QKeyEvent;

namespace lumeq {

class Form1;

class PlayerKeys {
public:
    explicit PlayerKeys(Form1& form);

    // True when the key was one of the player's and was taken.
    bool press(const QKeyEvent& key);

    // The next channel (1) or the previous one (-1) in the list's order: Page Down and
    // Page Up, and the desktop's Next and Previous.
    void step(int direction);
    // Whether the list has two channels or more to step between.
    bool canStep() const;

    static constexpr int kDigitsWaitMs = 1500;
    static constexpr int kNoticeMs = 2000;
    static constexpr int kMostDigits = 4;

private:
    // Channel keys do nothing, and show nothing, while the list page has no channels to offer
    // (not loaded yet, or the failure layout).
    bool channelsOffered() const;
    void move(const ChannelMove& move);
    void digit(int value);
    void takeDigits();
    void showNotice(const QString& text);

    Form1& form_;
    QString digits_;
    QTimer digitsWait_;
    QTimer noticeShown_;
};

}  // namespace lumeq
