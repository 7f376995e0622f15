#include "data/ShapeText.h"

#include "data/CatalogueRules.h"

namespace game {

ShapeText::Result ShapeText::parse(std::string_view text) {
    Result result;
    int lineNumber = 0;
    for (const std::string& line : CatalogueRules::split(text, '\n')) {
        ++lineNumber;
        if (CatalogueRules::trim(line).empty()) continue;
        std::vector<std::string> columns = CatalogueRules::split(line, ',');
        if (columns.size() < 3) {
            result.errors.push_back("line " + std::to_string(lineNumber) +
                                    ": needs three coordinates x,y,z");
            continue;
        }
        ShapeCube cube;
        cube.line = lineNumber;
        int* coordinates[] = {&cube.x, &cube.y, &cube.z};
        bool good = true;
        for (int i = 0; i < 3; ++i) {
            auto value = CatalogueRules::parseWhole(columns[i]);
            if (!value) {
                result.errors.push_back("line " + std::to_string(lineNumber) + ": \"" +
                                        std::string(CatalogueRules::trim(columns[i])) +
                                        "\" is not a whole number");
                good = false;
                break;
            }
            *coordinates[i] = *value;
        }
        if (!good) continue;
        if (columns.size() > 3) cube.picture = std::string(CatalogueRules::trim(columns[3]));
        result.cubes.push_back(std::move(cube));
    }
    return result;
}

}  // namespace game
