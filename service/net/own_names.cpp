/*
 * Precomputes the Host and Origin strings a port accepts, so each check is a set lookup on the
 * trimmed, lowered value. The loopback names are always added. The build's address adds more only
 * when it parses strictly, with an http or https scheme and a host.
 */
#include "net/own_names.h"

#include <QUrl>

namespace lumeq::service {

namespace {

int defaultPort(const QString& scheme) {
    if (scheme == QLatin1String("http")) return 80;
    if (scheme == QLatin1String("https")) return 443;
    return -1;
}

}  // namespace

OwnNames::OwnNames(quint16 port, const QString& address) {
    const QByteArray ownPort = ':' + QByteArray::number(port);
    for (const QByteArray& name : {QByteArray("127.0.0.1"), QByteArray("localhost"), QByteArray("[::1]")}) {
        hosts_.insert(name + ownPort);
        origins_.insert("http://" + name + ownPort);
    }

    const QUrl built(address, QUrl::StrictMode);
    const int schemePort = defaultPort(built.scheme());
    if (!built.isValid() || built.host().isEmpty() || schemePort < 0) return;
    // The host as it goes over the wire: ASCII, an IPv6 address in brackets.
    QByteArray name = built.host(QUrl::FullyEncoded).toLower().toLatin1();
    // host() returns an IPv6 literal without brackets; they are added to match the Host header
    // form.
    if (name.contains(':')) name = '[' + name + ']';
    const int builtPort = built.port(schemePort);
    hosts_.insert(name + ':' + QByteArray::number(builtPort));
    // Browsers leave the scheme's own port out of Host and Origin.
    const QByteArray shownPort = builtPort == schemePort ? QByteArray() : ':' + QByteArray::number(builtPort);
    hosts_.insert(name + shownPort);
    origins_.insert(built.scheme().toLatin1() + "://" + name + shownPort);
}

bool OwnNames::isOwnHost(const QByteArray& host) const {
    return hosts_.contains(host.trimmed().toLower());
}

bool OwnNames::isOwnOrigin(const QByteArray& origin) const {
    return origins_.contains(origin.trimmed().toLower());
}

}  // namespace lumeq::service
