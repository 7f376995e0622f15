#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One catalogue entry: which shape a level uses, where its pictures come
// from, how much time each triple is worth and how the shape closes up.
struct Level {
    int level = 0;
    // Seconds granted per triple of cubes.
    float time = 0;
    // A shape file name under map/, or a box "W_H_D".
    std::string shapeId;
    // Item-set shares, "A_0.6|B_0.4".
    std::string itemset;
    // Distinct pictures per triple.
    float rate = 0;
    // "0" or an axes word, "_" and a whole number ("xy_1").
    std::string tighten;
};

// The JSON reader fills the fields by name; missing or mistyped fields keep
// their defaults.
void from_json(const nlohmann::json& json, Level& level);

// A catalogue text: a JSON array of level objects. Nothing when the text is
// not a JSON array.
std::optional<std::vector<Level>> parseLevels(std::string_view json);

}  // namespace game
