#include "data/CatalogueRules.h"

#include <charconv>

namespace game {

std::vector<std::string> CatalogueRules::split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

std::string_view CatalogueRules::trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<int> CatalogueRules::parseWhole(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> CatalogueRules::parseDecimal(std::string_view text) {
    text = trim(text);
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<CatalogueRules::Picture> CatalogueRules::parsePicture(std::string_view text) {
    std::vector<std::string> parts = split(text, '_');
    if (parts.size() != 2) return std::nullopt;
    auto sheet = parseWhole(parts[0]);
    auto cell = parseWhole(parts[1]);
    if (!sheet || !cell) return std::nullopt;
    if (*sheet < 1 || *sheet > PictureSheets || *cell < 1 || *cell > CellsPerSheet)
        return std::nullopt;
    return Picture{*sheet, *cell};
}

std::optional<std::vector<CatalogueRules::Share>> CatalogueRules::parseShares(
    std::string_view itemset) {
    std::vector<Share> shares;
    for (const std::string& entry : split(itemset, '|')) {
        std::vector<std::string> parts = split(entry, '_');
        if (parts.size() != 2 || parts[0].empty()) return std::nullopt;
        auto share = parseDecimal(parts[1]);
        if (!share || *share <= 0) return std::nullopt;
        shares.push_back({parts[0], *share});
    }
    return shares;
}

bool CatalogueRules::isTightenWord(std::string_view tighten) {
    if (tighten == "0") return true;
    std::vector<std::string> parts = split(tighten, '_');
    if (parts.size() != 2) return false;
    static const char* words[] = {"x", "y", "z", "xy", "xz", "yz", "xyz"};
    bool known = false;
    for (const char* word : words)
        known = known || parts[0] == word;
    return known && parseWhole(parts[1]).has_value();
}

std::optional<CatalogueRules::Box> CatalogueRules::parseBox(std::string_view shapeId) {
    std::vector<std::string> parts = split(shapeId, '_');
    if (parts.size() != 3) return std::nullopt;
    auto width = parseWhole(parts[0]);
    auto height = parseWhole(parts[1]);
    auto depth = parseWhole(parts[2]);
    if (!width || !height || !depth || *width < 1 || *height < 1 || *depth < 1) return std::nullopt;
    return Box{*width, *height, *depth};
}

}  // namespace game
