#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Splits a label text with <color=...>, <size=...>, <b> and <i> tags into runs.
// Tags nest; a closing tag ends the innermost open tag of its kind. Anything that
// is not a well-formed tag (unknown names, bad colours, a closing tag with nothing
// open) stays in the text as written, so a stray "<" never loses characters.
// Colours are "#RRGGBB", "#RRGGBBAA" or names, quoted or not; sizes are numbers.
std::vector<TextRun> parseRichText(std::string_view text, glm::vec4 baseColor, float baseSize);

// The text of all runs with the tags removed.
std::string plainText(const std::vector<TextRun>& runs);

}  // namespace engine
