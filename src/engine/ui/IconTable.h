#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Names of the cells of the shared icon atlas, textures/icons.png, read from
// textures/icons.json ({"coin": 0, "heart": 1, ...}) the first time a name is
// asked for. Tests put their own table in with set().
class IconTable {
public:
    static constexpr std::string_view AtlasPath = "textures/icons.png";
    static constexpr std::string_view TablePath = "textures/icons.json";

    // The cell of a named icon; an unknown name logs one error per name.
    static std::optional<int> cellOf(std::string_view name);

    // Replaces the table (and stops it loading from the resources).
    static void set(std::map<std::string, int> cells);
    // Reads the table from JSON text; entries whose value is not a whole number are skipped.
    static bool setFromJson(std::string_view json, std::string_view source);
    // Forgets the table; the next look-up reads the resources again.
    static void reset();
};

}  // namespace engine
