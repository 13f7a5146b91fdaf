/*
 * Compares two snapshots of what the desktop is shown and names the MPRIS properties to announce
 * as changed.
 */
#include "ui/media_controls.h"

namespace lumeq {

QStringList MediaControls::changedProperties(const Seen& before, const Seen& after) {
    QStringList changed;
    if (before.playbackStatus != after.playbackStatus) changed << QStringLiteral("PlaybackStatus");
    if (before.title != after.title) changed << QStringLiteral("Metadata");
    if (before.volume != after.volume) changed << QStringLiteral("Volume");
    // One flag backs both properties, so a change to it reports the pair together.
    if (before.canGoBetween != after.canGoBetween) changed << QStringLiteral("CanGoNext") << QStringLiteral("CanGoPrevious");
    return changed;
}

}  // namespace lumeq
