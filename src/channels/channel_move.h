#pragma once
// What the player's keys and the desktop's media keys ask of the list page, and what it
// answers. The page itself opens the channel, as a click on it does: its address is still
// the one road to a channel.
#include <QString>
#include <QVariant>
#include <optional>

namespace lumeq {

struct ChannelMove {
    enum Kind { Step, Number, Back };
    Kind kind = Step;
    int value = 0;  // a step: 1 the next channel, -1 the previous; a number: the channel's
};

// The channel the page is on after a move, as the notice over the picture names it.
struct ChannelOnList {
    QString number;
    QString name;
    bool operator==(const ChannelOnList&) const = default;
};

// The script that asks the page for the move, and the channel its value names; nothing when
// the page had none to go to or could not be asked.
QString channelMoveScript(const ChannelMove& move);
std::optional<ChannelOnList> channelOnList(const QVariant& value);

// The script whose value is how many channels the page's moves go through.
QString channelCountScript();

}  // namespace lumeq
