#pragma once
// The configuration file of the service's own icecast2.
#include <QByteArray>
#include <QString>

#include <vector>

#include "builtin/channel_catalog.h"

namespace lumeq::service {

struct IcecastSettings {
    quint16 port;
    QString sourcePassword;
    QString adminPassword;
    QString folder;  // logs
    std::vector<const Channel*> stations;
};

// The icecast2 configuration: 127.0.0.1 only, one mount per station with its name and a
// UTF-8 charset (song titles with Turkish letters would arrive garbled otherwise), logs in
// the folder, no public directory listing.
QByteArray icecastConfig(const IcecastSettings& settings);

}  // namespace lumeq::service
