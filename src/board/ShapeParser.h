#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A shape as read from its text: cube cells in line order, and the pictures of
// the lines that name one ("3_15"), in line order.
struct ParsedShape {
    std::vector<glm::vec3> positions;
    std::vector<std::string> pictures;
};

// Reads shape texts: one cube a line, "x,y,z" and an optional picture column.
class ShapeParser {
public:
    // Lines are split at line feeds; blank lines are skipped; white space
    // around a column (a carriage return too) is ignored; columns after the
    // fourth are ignored. A line without three whole numbers first is reported
    // on the error log and skipped.
    static ParsedShape parse(std::string_view text);

    // The text of a generated box "W_H_D": x, then y, then z, each line with an
    // empty picture column, cut down to a multiple of three lines. Nothing (and
    // an error naming the level) when the id has fewer than three numbers.
    static std::optional<std::string> boxText(std::string_view shapeId, int level);

    // Whole number with white space around it; nothing when it is not one.
    static std::optional<int> parseInt(std::string_view text);
    static std::string_view trim(std::string_view text);
    static std::vector<std::string_view> split(std::string_view text, char separator);
};

}  // namespace game
