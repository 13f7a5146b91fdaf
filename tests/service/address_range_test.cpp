// Where addresses lie and where a request may go for an anchor. The private and link-local
// addresses here are only text: nothing connects to them.
#include <gtest/gtest.h>

#include "net/address_range.h"

namespace lumeq::service {

namespace {

// Builds an anchor's address list from address texts, so each case below can give the anchor's
// addresses inline.
QList<QHostAddress> addresses(std::initializer_list<const char*> texts) {
    QList<QHostAddress> list;
    for (const char* text : texts) list << QHostAddress(QString::fromLatin1(text));
    return list;
}

TEST(AddressRange, TellsWhereAnAddressLiesInAnyOfItsForms) {
    struct Case {
        const char* address;
        AddressRange range;
    };
    const Case cases[] = {
        {"203.0.113.7", AddressRange::Public},
        {"2001:db8::7", AddressRange::Public},
        {"127.0.0.1", AddressRange::Loopback},
        {"127.255.255.254", AddressRange::Loopback},
        {"::1", AddressRange::Loopback},
        {"::ffff:127.0.0.1", AddressRange::Loopback},
        {"169.254.169.254", AddressRange::LinkLocal},
        {"fe80::1", AddressRange::LinkLocal},
        {"::ffff:169.254.169.254", AddressRange::LinkLocal},
        {"10.0.0.1", AddressRange::Private10},
        {"::ffff:10.20.30.40", AddressRange::Private10},
        {"172.16.0.1", AddressRange::Private172},
        {"172.31.255.255", AddressRange::Private172},
        {"172.32.0.1", AddressRange::Public},
        {"192.168.1.5", AddressRange::Private192},
        {"::ffff:192.168.1.5", AddressRange::Private192},
        {"100.64.0.1", AddressRange::SharedNat},
        {"100.127.255.255", AddressRange::SharedNat},
        {"100.128.0.1", AddressRange::Public},
        {"fd12:3456::1", AddressRange::UniqueLocal},
        {"fc00::1", AddressRange::UniqueLocal},
        {"0.0.0.0", AddressRange::Unspecified},
        {"0.1.2.3", AddressRange::Unspecified},
        {"::", AddressRange::Unspecified},
        {"::ffff:0.0.0.0", AddressRange::Unspecified},
        {"224.0.0.1", AddressRange::Multicast},
        {"ff02::1", AddressRange::Multicast},
        {"255.255.255.255", AddressRange::Reserved},
        {"::7f00:1", AddressRange::Reserved},
        {"::ffff:8.8.8.8", AddressRange::Public},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const QHostAddress address(QString::fromLatin1(c.address));
        // A text that QHostAddress cannot parse gives a null address, so a typo in the table stops
        // here instead of being judged as some range.
        ASSERT_FALSE(address.isNull());
        // On a mismatch, the message prints the range that came back through rangeName, so it
        // reads as a name and not as an enum value.
        EXPECT_EQ(addressRange(address), c.range) << rangeName(addressRange(address)).toStdString();
    }
}

// As the cases show, a public anchor reaches only public targets. A private anchor also reaches
// its own range, but not another private range or loopback. A loopback anchor reaches loopback in
// either IP form. An anchor with several addresses reaches the ranges of any of them. An anchor
// with no address is held to public targets only. A mapped form counts as its IPv4 range on both
// the anchor side and the target side.
TEST(AddressRange, AHopGoesToPublicAddressesOrToTheAnchorsOwnRanges) {
    struct Case {
        const char* what;
        QList<QHostAddress> anchor;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"a public stream to a public host", addresses({"203.0.113.7"}), "198.51.100.9", true},
        {"a public stream to this machine", addresses({"203.0.113.7"}), "127.0.0.1", false},
        {"a public stream to this machine, mapped", addresses({"203.0.113.7"}), "::ffff:127.0.0.1", false},
        {"a public stream to the cloud's metadata", addresses({"203.0.113.7"}), "169.254.169.254", false},
        {"a public stream to the LAN", addresses({"203.0.113.7"}), "192.168.1.1", false},
        {"a public stream to the LAN, mapped", addresses({"203.0.113.7"}), "::ffff:192.168.1.1", false},
        {"a public stream to 0.0.0.0", addresses({"203.0.113.7"}), "0.0.0.0", false},
        {"an anchor with no address to the LAN", {}, "10.0.0.1", false},
        {"an anchor with no address to a public host", {}, "203.0.113.7", true},
        {"a LAN server to its own LAN", addresses({"192.168.1.5"}), "192.168.1.9", true},
        {"a LAN server to another private range", addresses({"192.168.1.5"}), "10.0.0.1", false},
        {"a LAN server to this machine", addresses({"192.168.1.5"}), "127.0.0.1", false},
        {"a LAN server to a public host", addresses({"192.168.1.5"}), "203.0.113.7", true},
        {"a loopback stream to another loopback port or form", addresses({"127.0.0.1"}), "::1", true},
        {"a loopback stream to the LAN", addresses({"127.0.0.1"}), "192.168.1.1", false},
        {"a name on both IPv4 and IPv6 LANs", addresses({"192.168.1.5", "fd00::5"}), "fd00::9", true},
        {"a mapped LAN anchor to its LAN", addresses({"::ffff:10.1.1.1"}), "10.2.3.4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each target is judged only as an address: nothing here resolves or connects.
        EXPECT_EQ(hopAllowed(c.anchor, QHostAddress(QString::fromLatin1(c.target))), c.allowed);
    }
}

}  // namespace

}  // namespace lumeq::service
