#pragma once

#include <string>

namespace platform {

// How the device says it reaches the network.
enum class Reachability { NotReachable, Carrier, LocalNetwork, Unknown };

// The device facts a phone's platform gives (reachability, model, system,
// country, the advertising identifier), as far as a desktop can know them.
// Tests and the simulator override what they need to fix.
class DesktopDevice {
public:
    virtual ~DesktopDevice() = default;

    // A desktop cannot tell wifi from a cable, nor has it carrier data: a
    // network interface other than loopback that is up and has an address is
    // the local network; none is no network.
    virtual Reachability reachability() const;
    virtual std::string appVersion() const;
    // From the locale ("en_GB.UTF-8" -> "GB"); "ZZ" when it names none.
    virtual std::string countryCode() const;
    // The machine's product name, else its architecture.
    virtual std::string deviceModel() const;
    // The kernel's name and release ("Linux 6.1.0-18-amd64").
    virtual std::string osVersion() const;

    // A desktop has no advertising identifier; it stands in with a stable
    // one made from the machine id (never the id itself). Without a machine
    // id there is none, and tracking counts as off.
    struct AdvertisingId {
        std::string id;
        bool trackingEnabled = false;
        std::string error;
    };
    virtual AdvertisingId advertisingId() const;
};

}  // namespace platform
