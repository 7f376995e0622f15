#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// Checks a whole catalogue against the rules the game relies on: more than
// 20 levels, every level from 1 to the count, known set ids without "_",
// shares and tightening words that parse, and shapes that exist and hold a
// multiple of three cubes with valid pictures. Each breach is one line that
// names the file and the entry.
class CatalogueCheck {
public:
    struct Input {
        // Names used in messages ("content/levels.json", "data/level_config").
        std::string levelsFile;
        std::string itemSetsFile;
        // The plain JSON texts.
        std::string levelsText;
        std::string itemSetsText;
        // The folder of the shape files.
        std::filesystem::path mapsFolder;
    };

    struct Report {
        std::vector<std::string> breaches;
        int levelCount = 0;
        int itemSetCount = 0;
        bool passed() const { return breaches.empty(); }
    };

    static Report run(const Input& input);
};

}  // namespace game
