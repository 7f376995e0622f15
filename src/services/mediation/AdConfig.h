#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The kinds of ad a unit gives, as the configuration numbers them.
enum class AdType { Banner = 0, Interstitial = 1, RewardedVideo = 2, Native = 3 };

// One ad unit of the configuration.
struct AdUnitInfo {
    // The unit's name in the configuration, unique across slots.
    std::string code;
    // The network that serves it ("admob", "facebook", "ttad").
    std::string network;
    // The network's own placement or ad unit id.
    std::string key;
    AdType adType = AdType::Interstitial;
    // Lower numbers are asked first and shown first.
    int priority = 0;
    // The slot it belongs to ("main_inter").
    std::string slot;
};

// A slot: the ad units that may fill one standing place, in priority order,
// with how long a load may take and how long to wait before trying again.
struct AdSlotConfig {
    std::string name;
    AdType adType = AdType::Interstitial;
    double loadTimeoutSeconds = 15;
    // The wait after the first, second, ... failure in a row; the last repeats.
    std::vector<double> retrySeconds = {2, 4, 8, 16, 32};
    std::vector<AdUnitInfo> units;

    // The wait after that many failures in a row (at least one).
    static double retryAfter(const std::vector<double>& retrySeconds, int failuresInARow);
};

// The advertising configuration, the JSON text resource "Json/cfg/AdCfg"
// (its format is described in the README).
struct AdConfig {
    static constexpr const char* ResourcePath = "Json/cfg/AdCfg";

    std::string version;
    // No interstitial this long after the last ad; -1: no protection.
    double interProtectSeconds = -1;
    // A banner on screen is asked for a fresh ad this often.
    double bannerRefreshSeconds = 30;
    // The ByteDance network's app id.
    std::string ttadApp;
    // The networks in use; every unit names one of them.
    std::vector<std::string> networks;
    std::vector<AdSlotConfig> slots;

    const AdSlotConfig* slot(std::string_view name) const;

    // Reads a configuration; nothing, with `error` saying where, when the text
    // is not one.
    static std::optional<AdConfig> parse(std::string_view text, std::string& error);
    // The shipped resource; a missing or broken one is logged and gives an
    // empty configuration (no ad is ever ready).
    static AdConfig load();
};

}  // namespace game
