#include "platform/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>
#include <map>

#include "engine/res/Settings.h"

namespace platform {

namespace {

// The first preferred locale's language code ("en"), or empty.
std::string preferredLanguage() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code;
}

// Linux keeps one identifier per installation here.
std::string machineId() {
    std::ifstream file("/etc/machine-id");
    std::string id;
    std::getline(file, id);
    return id;
}

}  // namespace

std::string DeviceInfo::languageName(const std::string& code) {
    static const std::map<std::string, std::string> names = {
        {"de", "German"},     {"en", "English"},  {"es", "Spanish"}, {"fr", "French"},
        {"it", "Italian"},    {"ja", "Japanese"}, {"ko", "Korean"},  {"nl", "Dutch"},
        {"pt", "Portuguese"}, {"ru", "Russian"},  {"tr", "Turkish"}, {"zh", "Chinese"}};
    std::string language = code.substr(0, code.find_first_of("_-"));
    auto it = names.find(language);
    if (it != names.end()) return it->second;
    return code.empty() ? "Unknown" : code;
}

DeviceInfo DeviceInfo::current() {
    DeviceInfo info;
    info.platformName = SDL_GetPlatform();
    struct utsname system {};
    const bool named = uname(&system) == 0;
    info.model = std::string("Desktop ") + (named ? system.machine : "computer");
    info.operatingSystem = info.platformName + (named ? std::string(" ") + system.release : "");
    info.language = languageName(preferredLanguage());
    info.deviceId = machineId();
    info.appVersion = engine::Settings::getString("app.version", "1.0.0");
    info.productName = engine::Settings::getString("app.productName", "Tricube");
    info.packageId = engine::Settings::getString("app.packageId", "com.tricube.puzzle");
    return info;
}

}  // namespace platform
