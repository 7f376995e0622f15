#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A pool of cube pictures ("3_15|3_16|..."), referenced by id from the levels.
struct ItemSet {
    std::string id;
    std::string types;
    // The split pictures, filled at first use; never read from the catalogue.
    std::vector<std::string> _types;

    // The cached pictures when the cache holds any; otherwise types is split at
    // every "|" (empty pieces count, so a trailing "|" gives an empty last
    // picture) and the result becomes the cache. Callers only read the list.
    const std::vector<std::string>& Types();
};

void from_json(const nlohmann::json& json, ItemSet& set);

// A catalogue text: a JSON array of item-set objects. Nothing when the text
// is not a JSON array.
std::optional<std::vector<ItemSet>> parseItemSets(std::string_view json);

}  // namespace game
