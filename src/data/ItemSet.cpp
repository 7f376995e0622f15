#include "data/ItemSet.h"

#include <nlohmann/json.hpp>

namespace game {

const std::vector<std::string>& ItemSet::Types() {
    if (!_types.empty()) return _types;
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        auto bar = types.find('|', start);
        pieces.push_back(types.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    _types = std::move(pieces);
    return _types;
}

void from_json(const nlohmann::json& json, ItemSet& set) {
    if (!json.is_object()) return;
    if (auto it = json.find("id"); it != json.end() && it->is_string())
        set.id = it->get<std::string>();
    if (auto it = json.find("types"); it != json.end() && it->is_string())
        set.types = it->get<std::string>();
}

std::optional<std::vector<ItemSet>> parseItemSets(std::string_view json) {
    auto array = nlohmann::json::parse(json, nullptr, false);
    if (array.is_discarded() || !array.is_array()) return std::nullopt;
    std::vector<ItemSet> sets;
    for (auto& entry : array)
        sets.push_back(entry.get<ItemSet>());
    return sets;
}

}  // namespace game
