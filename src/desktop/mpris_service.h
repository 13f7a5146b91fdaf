#pragma once
// The player on the session bus as org.mpris.MediaPlayer2.lumeq_live_tv, where
// media keys, sound menus, widgets and playerctl find it. What it reads and
// does is MediaControls'; this carries it over the bus and tells the
// desktop of every change.
#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include "ui/media_controls.h"

namespace lumeq {

class MprisService : public QObject {
    Q_OBJECT
public:
    static const QString kServiceName;
    static const QString kObjectPath;

    // Registers at once; a bus that refuses leaves the service unseen and quiet.
    MprisService(MediaControls& controls, QDBusConnection bus);

    MediaControls& controls() { return controls_; }
    const QDBusConnection& bus() const { return bus_; }
    // The Metadata property: the track's id and the title line's name, or the
    // id of no track while the title line shows the banner.
    QVariantMap metadata() const;
    // Sends PropertiesChanged for what differs from what the desktop was last told.
    void refresh();

private:
    MediaControls& controls_;
    QDBusConnection bus_;
    MediaControls::Seen told_;
};

}  // namespace lumeq
