#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {

// Reads a colour written as "#RGB", "#RRGGBB", "#RRGGBBAA" or a name ("red",
// "white", "orange", ...), as interface texts and layouts write them. Nothing
// when the text is not a colour.
std::optional<glm::vec4> parseUiColor(std::string_view text);

}  // namespace engine
