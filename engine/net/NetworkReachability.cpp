/*
 * Decides whether a network looks available by putting a process-wide override ahead of a scan of
 * the device's interfaces. The override is read on each query and the scan runs only while nothing
 * is forced; no result is cached, so a change of network shows at the next call.
 */
#include "engine/net/NetworkReachability.h"
#include <atomic>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

namespace {

// -1: ask the device; 0 or 1: forced.
std::atomic<int>& Forced() {
    static std::atomic<int> forced{-1};
    return forced;
}

} // namespace

bool NetworkReachability::IsReachable() {
    const int forced = Forced().load();
    return forced >= 0 ? forced == 1 : DeviceReportsNetwork();
}

void NetworkReachability::Force(std::optional<bool> reachable) {
    Forced() = reachable.has_value() ? (*reachable ? 1 : 0) : -1;
}

bool NetworkReachability::DeviceReportsNetwork() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool found = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !found; entry = entry->ifa_next) {
        const unsigned int flags = entry->ifa_flags;
        const bool usable = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
        // An interface can be listed without an address, so ifa_addr is tested before its family
        // is read.
        const bool addressed = entry->ifa_addr != nullptr &&
                               (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        found = usable && addressed;
    }
    freeifaddrs(interfaces);
    return found;
}

} // namespace engine
