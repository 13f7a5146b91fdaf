#pragma once
// Where a viewer reaches the service: the host name as the page was asked for, and the ports.
#include <QString>

namespace lumeq::service {

struct Endpoints {
    QString host;  // "127.0.0.1", "localhost", "[::1]"
    quint16 port;
    quint16 icecastPort;
};

// "http://<host>:<port>": the service's pages and channels as the viewer reaches them.
QString serviceRoot(const Endpoints& endpoints);

}  // namespace lumeq::service
