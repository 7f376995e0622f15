#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace game {

// The part of the window the game is played in. The game is a portrait phone
// game: on a window wider than 3 x 4 it is a 3 x 4 column, full height and
// centred, and the background fills the sides; on a narrower window it is the
// whole window. A column wider than the 1080 x 1920 reference is sized by its
// width (the canvas is shorter than the reference), so a wide desktop window
// shows its texts as large as a phone of the same height would.
// Pixels: origin top-left, y down.
struct GameColumn {
    static constexpr float WidestAspect = 3.0f / 4.0f;

    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    static GameColumn of(glm::ivec2 window);

    // A window point in the column's own pixels, and back.
    glm::vec2 fromWindow(glm::vec2 windowPixel) const { return windowPixel - glm::vec2(origin); }
    glm::vec2 toWindow(glm::vec2 columnPixel) const { return columnPixel + glm::vec2(origin); }
    bool operator==(const GameColumn&) const = default;
    // The canvas scale for this column: by its width once it is wider than
    // the reference shape; nothing: the canvas's own fit.
    std::optional<float> canvasScale() const;
};

}  // namespace game
