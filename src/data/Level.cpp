#include "data/Level.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

template <typename T>
void readField(const nlohmann::json& json, const char* name, T& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->get<std::string>();
    } else {
        if (it->is_number()) field = it->get<T>();
    }
}

}  // namespace

void from_json(const nlohmann::json& json, Level& level) {
    if (!json.is_object()) return;
    readField(json, "level", level.level);
    readField(json, "time", level.time);
    readField(json, "shapeId", level.shapeId);
    readField(json, "itemset", level.itemset);
    readField(json, "rate", level.rate);
    readField(json, "tighten", level.tighten);
}

std::optional<std::vector<Level>> parseLevels(std::string_view json) {
    auto array = nlohmann::json::parse(json, nullptr, false);
    if (array.is_discarded() || !array.is_array()) return std::nullopt;
    std::vector<Level> levels;
    for (auto& entry : array)
        levels.push_back(entry.get<Level>());
    return levels;
}

}  // namespace game
