#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text in one colour and size.
struct TextRun {
    std::string text;
    glm::vec4 colour{1.0f};
    float size = 0.0f;

    bool operator==(const TextRun&) const = default;
};

// Splits a label's text at its colour and size tags:
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red> ... </color> and
// <size=N> ... </size>, which nest. A tag that is not understood, or a closing
// tag with nothing open, stays in the text as written.
class RichText {
public:
    static std::vector<TextRun> parse(std::string_view text, glm::vec4 colour, float size);
    // "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
    static std::optional<glm::vec4> parseColour(std::string_view text);
};

}  // namespace engine
