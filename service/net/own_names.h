#pragma once
// The names a web port of the service goes by. Loopback is no wall: any page the user opens can
// send requests to 127.0.0.1, and under a name of its own that resolves there (DNS rebinding)
// read the answers. So a port answers only to its own names, and takes writes only from pages
// of its own origins.
#include <QByteArray>
#include <QSet>
#include <QString>

namespace lumeq::service {

class OwnNames {
public:
    // port: the one the server listens on. address: where the build says this port is reached
    // besides ("https://tv.example.org", scheme, host and an optional port), or empty.
    OwnNames(quint16 port, const QString& address);

    // A Host header's value: 127.0.0.1, localhost or [::1] with the port, or the build's host
    // with its port, which may be left out where it is the scheme's default. Names in any case.
    bool isOwnHost(const QByteArray& host) const;
    // An Origin header's value: http:// and a loopback name with the port, or the build's origin.
    bool isOwnOrigin(const QByteArray& origin) const;

private:
    QSet<QByteArray> hosts_;    // lower case
    QSet<QByteArray> origins_;  // lower case
};

}  // namespace lumeq::service
