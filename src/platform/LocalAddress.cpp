/*
 * Picks one address to stand for this workstation: the system's interface list is copied into
 * plain structures, and the choice is then made on that copy alone. A failed system query yields
 * an empty list, which ends in the loopback fallback rather than in an error.
 */
#include "platform/LocalAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace pelmora::platform {

QString chooseLocalAddress(const QList<InterfaceAddress> &addresses)
{
    // The family is the outer loop, so an IPv4 address listed last still beats an IPv6 address
    // listed first; within one family the list order decides.
    for (AddressFamily family : {AddressFamily::IPv4, AddressFamily::IPv6}) {
        for (const InterfaceAddress &candidate : addresses) {
            if (candidate.up && !candidate.loopback && candidate.family == family)
                return candidate.address;
        }
    }
    return QStringLiteral("127.0.0.1");
}

QList<InterfaceAddress> interfaceAddresses()
{
    QList<InterfaceAddress> result;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs may return an entry without an address, so the pointer is tested before the
        // family is read through it.
        if (!entry->ifa_addr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        const void *raw = nullptr;
        if (family == AF_INET)
            raw = &reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr;
        else if (family == AF_INET6)
            raw = &reinterpret_cast<const sockaddr_in6 *>(entry->ifa_addr)->sin6_addr;
        else
            continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (!inet_ntop(family, raw, text, sizeof text))
            continue;
        result.append(InterfaceAddress{QString::fromLocal8Bit(entry->ifa_name), (entry->ifa_flags & IFF_UP) != 0,
                                       (entry->ifa_flags & IFF_LOOPBACK) != 0,
                                       family == AF_INET ? AddressFamily::IPv4 : AddressFamily::IPv6,
                                       QString::fromLatin1(text)});
    }
    freeifaddrs(list);
    return result;
}

QString localIpAddress()
{
    return chooseLocalAddress(interfaceAddresses());
}

} // namespace pelmora::platform
