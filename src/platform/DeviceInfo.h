#pragma once

#include <string>

namespace platform {

// What the game may tell about the device and itself: in a feedback mail, in
// the settings' version line and in store links.
struct DeviceInfo {
    // The platform as SDL names it: "Linux", "Windows", "iOS", "Android", ...
    std::string platformName;
    std::string model;
    std::string operatingSystem;
    // The system language by name ("English"), or its code when unknown.
    std::string language;
    // The device's unique identifier; empty when it has none.
    std::string deviceId;
    std::string appVersion;
    std::string productName;
    std::string packageId;

    // This machine as SDL and the system see it; the app's own values are the
    // settings "app.version", "app.productName" and "app.packageId".
    static DeviceInfo current();
    // "English" for "en" or "en_GB"; the code itself for languages not listed.
    static std::string languageName(const std::string& code);
};

}  // namespace platform
