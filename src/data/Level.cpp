#include "data/Level.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace game {

namespace {

// A number the field's type cannot hold (a level of 1e54, a time past a
// float) is as mistyped as a text would be: converting it is undefined.
template <typename T>
bool fits(const nlohmann::json& number) {
    const double value = number.get<double>();
    if constexpr (std::is_integral_v<T>)
        return number.is_number_integer() && value >= std::numeric_limits<T>::min() &&
               value <= std::numeric_limits<T>::max();
    else
        return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<T>::max();
}

template <typename T>
void readField(const nlohmann::json& json, const char* name, T& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->get<std::string>();
    } else {
        if (it->is_number() && fits<T>(*it)) field = it->get<T>();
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
