/*
 * Answers typed setting queries from layers: an environment variable first, then a value given to
 * set(), then settings.json, with the caller's fallback last. The getters read the environment
 * themselves and leave the other two layers to lookup(), which loads the file on first use. File
 * and overrides live in one static state that has no lock, so calls from several threads need
 * outside synchronisation.
 */
#include "engine/res/Settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace engine {

namespace {

struct SettingsState {
    bool loaded = false;
    nlohmann::json file = nlohmann::json::object();
    std::map<std::string, nlohmann::json, std::less<>> overrides;
};

SettingsState& state() {
    static SettingsState s;
    return s;
}

void ensureLoaded() {
    SettingsState& s = state();
    if (s.loaded) return;
    // Set before the read, so a missing or malformed file is tried once and not again until
    // reload().
    s.loaded = true;
    auto text = Resources::readText("settings.json");
    if (!text) return;
    // The false turns exceptions off: bad text comes back as a discarded value, which the next
    // test catches.
    s.file = nlohmann::json::parse(*text, nullptr, false);
    if (s.file.is_discarded() || !s.file.is_object()) {
        Log::error("resources/settings.json is not a JSON object; using built-in defaults");
        s.file = nlohmann::json::object();
    }
}

std::optional<std::string> fromEnvironment(std::string_view key) {
    std::string name = "TRICUBE_";
    for (char c : key)
        name += c == '.' ? '_' : static_cast<char>(std::toupper((unsigned char)c));
    const char* value = std::getenv(name.c_str());
    // A variable that is set but empty still counts as found.
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

const nlohmann::json* Settings::lookup(std::string_view key) {
    ensureLoaded();
    SettingsState& s = state();
    // Overrides match the whole dotted key, so one set for "catalogue" does not answer
    // "catalogue.key". The returned pointer leads into the shared state, so use it before the next
    // set() or reload().
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return &it->second;
    // Dotted keys walk nested objects: "catalogue.key" is file["catalogue"]["key"].
    const nlohmann::json* node = &s.file;
    std::string_view rest = key;
    while (true) {
        auto dot = rest.find('.');
        std::string part(rest.substr(0, dot));
        if (!node->is_object() || !node->contains(part)) return nullptr;
        node = &(*node)[part];
        if (dot == std::string_view::npos) return node;
        rest = rest.substr(dot + 1);
    }
}

std::string Settings::getString(std::string_view key, std::string_view fallback) {
    if (auto env = fromEnvironment(key)) return *env;
    const nlohmann::json* value = lookup(key);
    if (value && value->is_string()) return value->get<std::string>();
    return std::string(fallback);
}

double Settings::getNumber(std::string_view key, double fallback) {
    std::optional<double> found;
    if (auto env = fromEnvironment(key)) {
        char* end = nullptr;
        double parsed = std::strtod(env->c_str(), &end);
        // The whole text must parse: "12abc" stops at the "a" and is ignored, leaving the override
        // or file to answer.
        if (end && *end == '\0' && !env->empty()) found = parsed;
    }
    const nlohmann::json* value = lookup(key);
    if (!found && value && value->is_number()) found = value->get<double>();
    if (!found) return fallback;
    // Every number the game is tuned by is a count, a size or seconds: a value
    // beyond any of those (or no number at all) would overflow where it is used.
    if (!std::isfinite(*found) || std::fabs(*found) > MaxNumber) {
        Log::warning("setting " + std::string(key) + " is out of range; using " +
                     std::to_string(fallback));
        return fallback;
    }
    return *found;
}

bool Settings::getBool(std::string_view key, bool fallback) {
    // A variable that is present decides alone; text other than "1" or "true", even "TRUE", means
    // false.
    if (auto env = fromEnvironment(key)) return *env == "1" || *env == "true";
    const nlohmann::json* value = lookup(key);
    if (value && value->is_boolean()) return value->get<bool>();
    return fallback;
}

void Settings::set(std::string_view key, nlohmann::json value) {
    ensureLoaded();
    state().overrides[std::string(key)] = std::move(value);
}

// Drops the values given to set() as well as reading the file again.
void Settings::reload() {
    state().loaded = false;
    state().overrides.clear();
    ensureLoaded();
}

}  // namespace engine
