#include "services/mediation/AdConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace game {

namespace {

using nlohmann::json;

// Reads the JSON tree, keeping the first problem found, named by where it is;
// after one the rest reads on with defaults and is thrown away.
struct Reader {
    std::string error;

    void fail(const std::string& problem) {
        if (error.empty()) error = problem;
    }

    double number(const json& object, const char* key, double fallback, const std::string& where) {
        if (!object.contains(key)) return fallback;
        const json& value = object[key];
        if (value.is_number()) return value.get<double>();
        fail(where + "." + key + " is not a number");
        return fallback;
    }

    std::string text(const json& object, const char* key, const std::string& where,
                     bool required = true) {
        if (!object.contains(key)) {
            if (required) fail(where + " has no " + key);
            return "";
        }
        const json& value = object[key];
        if (value.is_string()) return value.get<std::string>();
        fail(where + "." + key + " is not text");
        return "";
    }

    AdType adType(const json& object, const std::string& where) {
        const json* value = object.contains("adType") ? &object["adType"] : nullptr;
        int type = value && value->is_number_integer() ? value->get<int>() : -1;
        if (type < 0 || type > 3) {
            fail(where + ".adType is not 0, 1, 2 or 3");
            return AdType::Interstitial;
        }
        return static_cast<AdType>(type);
    }

    AdUnitInfo unit(const json& unit, const AdSlotConfig& slot, const AdConfig& config,
                    const std::string& where) {
        AdUnitInfo info;
        if (!unit.is_object()) {
            fail(where + " is not an object");
            return info;
        }
        info.code = text(unit, "code", where);
        info.network = text(unit, "network", where);
        info.key = text(unit, "key", where);
        info.priority = static_cast<int>(number(unit, "priority", 0, where));
        info.adType = slot.adType;
        info.slot = slot.name;
        if (std::find(config.networks.begin(), config.networks.end(), info.network) ==
            config.networks.end())
            fail(where + " names the network \"" + info.network + "\", which is not in networks");
        return info;
    }

    std::vector<double> seconds(const json& list, const std::string& where) {
        std::vector<double> read;
        if (!list.is_array() || list.empty()) fail(where + " is not a list of seconds");
        for (const json& value : list) {
            if (!value.is_number() || value.get<double>() < 0)
                fail(where + " is not a list of seconds");
            else
                read.push_back(value.get<double>());
        }
        return read;
    }

    AdSlotConfig slot(const json& slot, const AdConfig& config, const std::string& where) {
        AdSlotConfig read;
        if (!slot.is_object()) {
            fail(where + " is not an object");
            return read;
        }
        read.name = text(slot, "name", where);
        read.adType = adType(slot, where);
        read.loadTimeoutSeconds =
            number(slot, "loadTimeoutSeconds", read.loadTimeoutSeconds, where);
        if (read.loadTimeoutSeconds <= 0) fail(where + ".loadTimeoutSeconds is not above 0");
        if (slot.contains("retrySeconds"))
            read.retrySeconds = seconds(slot["retrySeconds"], where + ".retrySeconds");
        if (!slot.contains("units") || !slot["units"].is_array()) {
            fail(where + " has no list of units");
            return read;
        }
        for (std::size_t i = 0; i < slot["units"].size(); ++i)
            read.units.push_back(
                unit(slot["units"][i], read, config, where + ".units[" + std::to_string(i) + "]"));
        // The order of the list breaks ties between equal priorities.
        std::stable_sort(
            read.units.begin(), read.units.end(),
            [](const AdUnitInfo& a, const AdUnitInfo& b) { return a.priority < b.priority; });
        return read;
    }

    AdConfig config(const json& root) {
        AdConfig config;
        if (!root.is_object()) {
            fail("the configuration is not a JSON object");
            return config;
        }
        config.version = text(root, "version", "AdCfg", false);
        config.interProtectSeconds =
            number(root, "interProtectSeconds", config.interProtectSeconds, "AdCfg");
        config.bannerRefreshSeconds =
            number(root, "bannerRefreshSeconds", config.bannerRefreshSeconds, "AdCfg");
        config.ttadApp = text(root, "ttadApp", "AdCfg", false);
        if (!root.contains("networks") || !root["networks"].is_array())
            fail("AdCfg has no list of networks");
        else
            for (const json& name : root["networks"]) {
                if (name.is_string())
                    config.networks.push_back(name.get<std::string>());
                else
                    fail("AdCfg.networks holds something that is not text");
            }
        if (!root.contains("slots") || !root["slots"].is_array()) {
            fail("AdCfg has no list of slots");
            return config;
        }
        std::set<std::string> slotNames, codes;
        for (std::size_t i = 0; i < root["slots"].size(); ++i) {
            std::string where = "AdCfg.slots[" + std::to_string(i) + "]";
            AdSlotConfig read = slot(root["slots"][i], config, where);
            if (!slotNames.insert(read.name).second)
                fail(where + " repeats the slot \"" + read.name + "\"");
            for (const AdUnitInfo& unit : read.units)
                if (!codes.insert(unit.code).second)
                    fail(where + " repeats the unit code \"" + unit.code + "\"");
            config.slots.push_back(std::move(read));
        }
        return config;
    }
};

}  // namespace

double AdSlotConfig::retryAfter(const std::vector<double>& retrySeconds, int failuresInARow) {
    if (retrySeconds.empty()) return 0;
    std::size_t index = failuresInARow < 1 ? 0 : static_cast<std::size_t>(failuresInARow - 1);
    return retrySeconds[std::min(index, retrySeconds.size() - 1)];
}

const AdSlotConfig* AdConfig::slot(std::string_view name) const {
    for (const AdSlotConfig& s : slots)
        if (s.name == name) return &s;
    return nullptr;
}

std::optional<AdConfig> AdConfig::parse(std::string_view text, std::string& error) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "the configuration is not JSON";
        return std::nullopt;
    }
    Reader reader;
    AdConfig config = reader.config(root);
    if (reader.error.empty()) return config;
    error = reader.error;
    return std::nullopt;
}

AdConfig AdConfig::load() {
    auto text = engine::Resources::readText(ResourcePath);
    if (!text) {
        engine::Log::error(std::string("no advertising configuration ") + ResourcePath);
        return {};
    }
    std::string error;
    if (auto config = parse(*text, error)) return *config;
    engine::Log::error(std::string(ResourcePath) + ": " + error);
    return {};
}

}  // namespace game
