#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Values the game leaves to its makers (app ids, endpoints, the catalogue key,
// tuning of the desktop layer), read from resources/settings.json. Any key can
// be overridden by an environment variable TRICUBE_ + the key in upper case
// with dots as underscores ("catalogue.key" -> TRICUBE_CATALOGUE_KEY).
class Settings {
public:
    static constexpr double MaxNumber = 1e9;

    static std::string getString(std::string_view key, std::string_view fallback = "");
    // A number setting; one that is not finite or beyond MaxNumber either way
    // gives the fallback (with a warning).
    static double getNumber(std::string_view key, double fallback = 0);
    static bool getBool(std::string_view key, bool fallback = false);

    // Tests and the simulator set values for the rest of the run.
    static void set(std::string_view key, nlohmann::json value);
    static void reload();

private:
    static const nlohmann::json* lookup(std::string_view key);
};

}  // namespace engine
