#pragma once

#include <QList>
#include <QString>

namespace pelmora::platform {

enum class AddressFamily { IPv4, IPv6 };

// One address of one network interface, as the system lists them.
struct InterfaceAddress
{
    QString interfaceName;
    bool up = false;
    bool loopback = false;
    AddressFamily family = AddressFamily::IPv4;
    QString address;
};

// The workstation's address: the first IPv4 address of an interface that is up and not a loopback,
// else the first such IPv6 address, else "127.0.0.1".
QString chooseLocalAddress(const QList<InterfaceAddress> &addresses);

// The IPv4 and IPv6 addresses of the interfaces, in the system's order.
QList<InterfaceAddress> interfaceAddresses();

QString localIpAddress();

} // namespace pelmora::platform
