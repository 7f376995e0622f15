#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// One line of a shape file: a grid cell and, optionally, its picture.
struct ShapeCube {
    int x = 0, y = 0, z = 0;
    // "sheet_cell", or empty when the line gives none.
    std::string picture;
    // 1-based line of the file, for messages.
    int line = 0;
};

// Reads shape files: one cube a line, "x,y,z" or "x,y,z,picture". Empty lines
// are skipped, white space around a column is ignored (so "\r\n" endings do
// no harm), columns after the fourth are ignored.
class ShapeText {
public:
    struct Result {
        std::vector<ShapeCube> cubes;
        // "line 4: "a" is not a whole number", one per bad line.
        std::vector<std::string> errors;
    };

    static Result parse(std::string_view text);
};

}  // namespace game
