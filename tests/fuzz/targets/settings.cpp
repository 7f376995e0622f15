// resources/settings.json as the desktop layer reads it: the file is written to
// a resource folder of this process's own, and every reader of a setting takes
// its values from it. Every number the readers hand on is finite.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/res/Resources.h"
#include "engine/res/Settings.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzTargets.h"
#include "platform/SandboxStore.h"
#include "platform/SqliteAnalyticsStore.h"
#include "platform/TestAdNetwork.h"
#include "services/NetworkUtils.h"

namespace fuzz {

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("tricube_fuzz_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::Resources::setRoot(path);
        return path;
    }();
    return made;
}

void requireFinite(double value, const char* what) {
    require(std::isfinite(value), what);
}

}  // namespace

int settings(const std::uint8_t* data, std::size_t size) {
    quietLog();
    {
        std::ofstream out(folder() / "settings.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Settings::reload();

    auto ads = platform::TestAdNetwork::Config::fromSettings();
    requireFinite(ads.loadDelaySeconds, "ads.loadDelaySeconds");
    requireFinite(ads.rewardedSeconds, "ads.rewardedSeconds");
    requireFinite(ads.interstitialSeconds, "ads.interstitialSeconds");
    auto store = platform::SandboxStore::Config::fromSettings();
    requireFinite(store.purchaseDelaySeconds, "store.purchaseDelaySeconds");
    auto analytics = platform::SqliteAnalyticsStore::Config::fromSettings();
    requireFinite(analytics.batchSeconds, "analytics.batchSeconds");
    requireFinite(analytics.readyDelaySeconds, "analytics.readyDelaySeconds");
    game::NetworkUtils::reset();
    auto network = game::NetworkUtils::Config::fromSettings();
    requireFinite(network.requestTimeoutSeconds, "firstOpen.timeoutSeconds");
    requireFinite(network.probeTimeoutSeconds, "network.probeTimeoutSeconds");
    // The rating's pause is kept as whole seconds.
    static_cast<void>(
        static_cast<std::int64_t>(engine::Settings::getNumber("rating.againAfterSeconds", 259200)));
    for (const char* key :
         {"app.packageId", "app.productName", "app.version", "catalogue.key", "firstOpen.appId",
          "prefs.path", "rating.iosAppId", "rating.marketLink", "rating.reviewLink",
          "rating.webLink", "social.deferredLink", "support.email", "ads.mediationVersion"})
        engine::Settings::getString(key);
    engine::Settings::getBool("analytics.debug");
    return 0;
}

}  // namespace fuzz

TRICUBE_FUZZ_TARGET(fuzz::settings)
