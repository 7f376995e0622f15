#include "board/ShapeParser.h"

#include <charconv>

#include "data/ShapeText.h"
#include "engine/core/Log.h"

namespace game {

std::string_view ShapeParser::trim(std::string_view text) {
    constexpr std::string_view Blank = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(Blank);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(Blank);
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> ShapeParser::split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> ShapeParser::parseInt(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

ParsedShape ShapeParser::parse(std::string_view text) {
    // The catalogue's reader does the reading; the board reports what it could not use.
    ShapeText::Result read = ShapeText::parse(text);
    for (const std::string& error : read.errors)
        engine::Log::error("the shape line is not right: " + error);
    ParsedShape shape;
    for (const ShapeCube& cube : read.cubes) {
        shape.positions.emplace_back(cube.x, cube.y, cube.z);
        if (!cube.picture.empty()) shape.pictures.push_back(cube.picture);
    }
    return shape;
}

std::optional<std::string> ShapeParser::boxText(std::string_view shapeId, int level) {
    std::vector<std::string_view> parts = split(shapeId, '_');
    std::optional<int> w, h, d;
    if (parts.size() >= 3) {
        w = parseInt(parts[0]);
        h = parseInt(parts[1]);
        d = parseInt(parts[2]);
    }
    if (!w || !h || !d) {
        engine::Log::error("the size of this level is not right " + std::to_string(level));
        return std::nullopt;
    }
    // Up to two cells at the far end of the box are left out so that the
    // cubes come in whole triples.
    long long limit = static_cast<long long>(*w) * *h * *d / 3 * 3;
    long long lines = 0;
    std::string text;
    for (int x = 0; x < *w && lines < limit; ++x)
        for (int y = 0; y < *h && lines < limit; ++y)
            for (int z = 0; z < *d && lines < limit; ++z, ++lines)
                text +=
                    std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ",\n";
    return text;
}

}  // namespace game
