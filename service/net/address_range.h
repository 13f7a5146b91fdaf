#pragma once
// Where an address lies, and whether a request the service makes for a playlist may go there:
// a stream on the internet cannot steer the service into the user's own network or onto this
// machine's ports, while a playlist of the user's own LAN server keeps reaching that LAN.
#include <QHostAddress>
#include <QList>
#include <QString>

namespace lumeq::service {

enum class AddressRange {
    Public,
    Loopback,     // 127/8, ::1
    LinkLocal,    // 169.254/16, fe80::/10
    Private10,    // 10/8
    Private172,   // 172.16/12
    Private192,   // 192.168/16
    SharedNat,    // 100.64/10, the carrier's side of a CGNAT
    UniqueLocal,  // fc00::/7, and the old site-local fec0::/10
    Unspecified,  // 0/8, ::: on Linux they reach this machine
    Multicast,    // 224/4, ff00::/8
    Reserved,     // 240/4, the broadcast address among them; ::/96, the old IPv4-compatible form
};

// The range of an address; an IPv4-mapped IPv6 address (::ffff:a.b.c.d) is in its IPv4 one's.
AddressRange addressRange(const QHostAddress& address);

// The range as a log line names it: "link-local", "private (10/8)", ...
QString rangeName(AddressRange range);

// Whether a request may connect to target when the address the user or the playlist named
// for it (the anchor) resolved to anchor: a public address always; any other only when one
// of the anchor's addresses lies in the same range.
bool hopAllowed(const QList<QHostAddress>& anchor, const QHostAddress& target);

}  // namespace lumeq::service
