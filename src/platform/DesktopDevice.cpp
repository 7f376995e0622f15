#include "platform/DesktopDevice.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>

#include "platform/Md5.h"

#ifndef TRICUBE_VERSION
#define TRICUBE_VERSION "0.0.0"
#endif

namespace platform {

namespace {

std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

}  // namespace

Reachability DesktopDevice::reachability() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::Unknown;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        int family = entry->ifa_addr->sa_family;
        bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        bool loopback = entry->ifa_flags & IFF_LOOPBACK;
        found = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return found ? Reachability::LocalNetwork : Reachability::NotReachable;
}

std::string DesktopDevice::appVersion() const {
    return TRICUBE_VERSION;
}

std::string DesktopDevice::countryCode() const {
    // The first locale variable set decides, as the C library reads them.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale = value;
        auto underscore = locale.find('_');
        if (underscore == std::string::npos || locale.size() < underscore + 3) return "ZZ";
        return locale.substr(underscore + 1, 2);
    }
    return "ZZ";
}

std::string DesktopDevice::deviceModel() const {
    std::string product = firstLine("/sys/class/dmi/id/product_name");
    if (!product.empty()) return product;
    utsname names{};
    if (uname(&names) == 0) return names.machine;
    return "Desktop";
}

std::string DesktopDevice::osVersion() const {
    utsname names{};
    if (uname(&names) != 0) return "unknown";
    return std::string(names.sysname) + " " + names.release;
}

DesktopDevice::AdvertisingId DesktopDevice::advertisingId() const {
    std::string machine = firstLine("/etc/machine-id");
    if (machine.empty()) machine = firstLine("/var/lib/dbus/machine-id");
    if (machine.empty()) return {"", false, "this machine has no machine id"};
    // A digest of the machine id in the form of an identifier: 8-4-4-4-12.
    std::string hex = md5Hex("tricube advertising id " + machine);
    std::string id = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
                     hex.substr(16, 4) + "-" + hex.substr(20, 12);
    return {id, true, ""};
}

}  // namespace platform
