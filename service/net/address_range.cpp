/*
 * Sorts an address into one of the named ranges by checking it against a fixed table of blocks in
 * order, after turning an IPv4-mapped IPv6 address into the IPv4 address it carries. hopAllowed
 * builds on that: a public target is always allowed, any other only when an anchor address falls
 * in the very same range.
 */
#include "net/address_range.h"

#include <algorithm>

namespace lumeq::service {

namespace {

// One table row: a network written as text, its prefix length and the range it marks.
struct Block {
    const char* network;
    int prefix;
    AddressRange range;
};

// The first block an address falls in decides; what falls in none is public.
const Block kBlocks[] = {
    {"0.0.0.0", 8, AddressRange::Unspecified},
    {"127.0.0.0", 8, AddressRange::Loopback},
    {"169.254.0.0", 16, AddressRange::LinkLocal},
    {"10.0.0.0", 8, AddressRange::Private10},
    {"172.16.0.0", 12, AddressRange::Private172},
    {"192.168.0.0", 16, AddressRange::Private192},
    {"100.64.0.0", 10, AddressRange::SharedNat},
    {"224.0.0.0", 4, AddressRange::Multicast},
    {"240.0.0.0", 4, AddressRange::Reserved},
    {"::", 128, AddressRange::Unspecified},
    {"::1", 128, AddressRange::Loopback},
    {"::", 96, AddressRange::Reserved},
    {"fe80::", 10, AddressRange::LinkLocal},
    {"fc00::", 7, AddressRange::UniqueLocal},
    {"fec0::", 10, AddressRange::UniqueLocal},
    {"ff00::", 8, AddressRange::Multicast},
};

// An IPv4-mapped IPv6 address reaches the IPv4 host it holds: it is judged as that one.
QHostAddress unmapped(const QHostAddress& address) {
    // Only IPv6 can be mapped: an IPv4 address is returned as it is.
    if (address.protocol() != QAbstractSocket::IPv6Protocol) return address;
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    const bool mapped = std::all_of(bytes.c, bytes.c + 10, [](quint8 b) { return b == 0; }) && bytes[10] == 0xff &&
                        bytes[11] == 0xff;
    return mapped ? QHostAddress(quint32(bytes[12]) << 24 | quint32(bytes[13]) << 16 | quint32(bytes[14]) << 8 | bytes[15])
                  : address;
}

}  // namespace

AddressRange addressRange(const QHostAddress& address) {
    const QHostAddress plain = unmapped(address);
    // Order matters: :: and ::1 are matched by their /128 rows before the ::/96 row would call
    // them reserved.
    for (const Block& block : kBlocks)
        if (plain.isInSubnet(QHostAddress(QString::fromLatin1(block.network)), block.prefix)) return block.range;
    return AddressRange::Public;
}

QString rangeName(AddressRange range) {
    switch (range) {
    case AddressRange::Public: return QStringLiteral("public");
    case AddressRange::Loopback: return QStringLiteral("loopback");
    case AddressRange::LinkLocal: return QStringLiteral("link-local");
    case AddressRange::Private10: return QStringLiteral("private (10/8)");
    case AddressRange::Private172: return QStringLiteral("private (172.16/12)");
    case AddressRange::Private192: return QStringLiteral("private (192.168/16)");
    case AddressRange::SharedNat: return QStringLiteral("shared (100.64/10)");
    case AddressRange::UniqueLocal: return QStringLiteral("unique local (fc00::/7)");
    case AddressRange::Unspecified: return QStringLiteral("unspecified");
    case AddressRange::Multicast: return QStringLiteral("multicast");
    case AddressRange::Reserved: return QStringLiteral("reserved");
    }
    // Reached only for a value outside the enum's listed ones.
    return {};
}

bool hopAllowed(const QList<QHostAddress>& anchor, const QHostAddress& target) {
    const AddressRange range = addressRange(target);
    return range == AddressRange::Public ||
           std::any_of(anchor.begin(), anchor.end(), [range](const QHostAddress& a) { return addressRange(a) == range; });
}

}  // namespace lumeq::service
