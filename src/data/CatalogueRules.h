#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The small text forms of the catalogue: pictures ("3_15"), item-set shares
// ("A_0.6|B_0.4"), tightening words ("xy_1") and boxes ("4_3_2"), read the
// way the level build reads them.
class CatalogueRules {
public:
    // Picture sheets are numbered from 1; each sheet holds 8 x 8 cells, numbered from 1.
    static constexpr int PictureSheets = 5;
    static constexpr int CellsPerSheet = 64;

    struct Picture {
        int sheet = 0;
        int cell = 0;
    };
    struct Share {
        std::string setId;
        double share = 0;
    };
    struct Box {
        int width = 0, height = 0, depth = 0;
    };

    // Splits at every separator; empty pieces count.
    static std::vector<std::string> split(std::string_view text, char separator);
    static std::string_view trim(std::string_view text);
    // A signed decimal whole number, white space around it ignored.
    static std::optional<int> parseWhole(std::string_view text);
    static std::optional<double> parseDecimal(std::string_view text);

    // Two whole numbers joined by "_", the sheet within 1..5 and the cell within 1..64.
    static std::optional<Picture> parsePicture(std::string_view text);
    // Every entry a set id, "_" and a positive decimal share.
    static std::optional<std::vector<Share>> parseShares(std::string_view itemset);
    // "0", or one of x, y, z, xy, xz, yz, xyz followed by "_" and a whole number.
    static bool isTightenWord(std::string_view tighten);
    // A shape id with "_" is a generated box of three positive whole numbers.
    static bool isBoxId(std::string_view shapeId) {
        return shapeId.find('_') != std::string_view::npos;
    }
    static std::optional<Box> parseBox(std::string_view shapeId);
};

}  // namespace game
