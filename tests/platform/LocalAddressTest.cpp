/*
 * Checks the choice of the machine's own address in two ways: a table of made-up interface lists
 * goes through chooseLocalAddress, and then the list that the running system reports goes through
 * the same function. The table rows fix the order of preference without depending on the host. The
 * live test can't know which address to expect, so it checks the form of each entry and that
 * localIpAddress agrees with the choice made from the list.
 */
#include "platform/LocalAddress.h"

#include <arpa/inet.h>

#include <gtest/gtest.h>

using namespace pelmora::platform;

namespace {

InterfaceAddress v4(const char *name, bool up, bool loopback, const char *address)
{
    return {QString::fromLatin1(name), up, loopback, AddressFamily::IPv4, QString::fromLatin1(address)};
}

InterfaceAddress v6(const char *name, bool up, bool loopback, const char *address)
{
    return {QString::fromLatin1(name), up, loopback, AddressFamily::IPv6, QString::fromLatin1(address)};
}

TEST(LocalAddress, ChoosesTheFirstUsableIPv4ElseIPv6ElseLoopback)
{
    const struct {
        const char *name;
        QList<InterfaceAddress> addresses;
        const char *expected;
    } cases[] = {
        {"none", {}, "127.0.0.1"},
        {"loopback only", {v4("lo", true, true, "127.0.0.1"), v6("lo", true, true, "::1")}, "127.0.0.1"},
        {"skips loopback",
         {v4("lo", true, true, "127.0.0.1"), v4("eth0", true, false, "192.168.0.10")}, "192.168.0.10"},
        {"first in system order",
         {v4("eth1", true, false, "10.0.0.2"), v4("eth0", true, false, "192.168.0.10")}, "10.0.0.2"},
        {"skips a down interface",
         {v4("eth0", false, false, "192.168.0.10"), v4("wlan0", true, false, "10.1.1.5")}, "10.1.1.5"},
        {"IPv4 before an earlier IPv6",
         {v6("eth0", true, false, "2001:db8::5"), v4("eth0", true, false, "192.168.0.10")}, "192.168.0.10"},
        {"IPv6 when no IPv4",
         {v4("lo", true, true, "127.0.0.1"), v4("eth0", false, false, "192.168.0.10"),
          v6("eth0", false, false, "2001:db8::9"), v6("eth1", true, false, "fe80::1")}, "fe80::1"},
        {"only down interfaces", {v4("eth0", false, false, "192.168.0.10"), v6("eth0", false, false, "2001:db8::9")},
         "127.0.0.1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseLocalAddress(c.addresses), QString::fromLatin1(c.expected));
    }
}

TEST(LocalAddress, ReadsTheSystemInterfaces)
{
    const QList<InterfaceAddress> addresses = interfaceAddresses();
    // Stops here on an empty list, because the loop below would pass without checking anything.
    ASSERT_FALSE(addresses.isEmpty());
    for (const InterfaceAddress &entry : addresses) {
        SCOPED_TRACE(entry.interfaceName.toStdString() + " " + entry.address.toStdString());
        EXPECT_FALSE(entry.interfaceName.isEmpty());
        // Sixteen bytes hold an IPv6 address, the longer of the two binary forms. inet_pton
        // returns 1 only if the text parses in the given family, so a family that doesn't fit its
        // text fails too.
        unsigned char buffer[16];
        EXPECT_EQ(inet_pton(entry.family == AddressFamily::IPv4 ? AF_INET : AF_INET6, entry.address.toLatin1().constData(),
                            buffer),
                  1);
    }
    // The expected value comes from the list read at the top of the test, so the interfaces must
    // not change while it runs.
    EXPECT_EQ(localIpAddress(), chooseLocalAddress(addresses));
}

} // namespace
