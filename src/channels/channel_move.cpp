/*
 * Builds the scripts the list page runs to move through its channels or count them, and reads a
 * move's answer back into a ChannelOnList. Each script goes through ifThePageMoves, so a page
 * without a channelKeys object answers null. For example, Step with value -1 gives "typeof
 * channelKeys === 'object' ? channelKeys.move('step', -1) : null".
 */
#include "channels/channel_move.h"

#include <QVariantMap>

namespace lumeq {

namespace {
// A page without the player's moves (any other page) answers as one without channels.
QString ifThePageMoves(const QString& call) {
    return QStringLiteral("typeof channelKeys === 'object' ? channelKeys.%1 : null").arg(call);
}
}  // namespace

QString channelMoveScript(const ChannelMove& move) {
    switch (move.kind) {
    case ChannelMove::Step:
        return ifThePageMoves(QStringLiteral("move('step', %1)").arg(move.value));
    case ChannelMove::Number:
        return ifThePageMoves(QStringLiteral("move('number', %1)").arg(move.value));
    case ChannelMove::Back:
        // Back, and any value outside the enum, falls through to move('back').
        break;
    }
    return ifThePageMoves(QStringLiteral("move('back')"));
}

std::optional<ChannelOnList> channelOnList(const QVariant& value) {
    const QVariantMap channel = value.toMap();
    const QString name = channel.value(QStringLiteral("name")).toString();
    // A null answer converts to an empty map with no name, so it also gives nullopt.
    if (name.isEmpty()) return std::nullopt;
    return ChannelOnList{channel.value(QStringLiteral("number")).toString(), name};
}

QString channelCountScript() { return ifThePageMoves(QStringLiteral("count()")); }

}  // namespace lumeq
