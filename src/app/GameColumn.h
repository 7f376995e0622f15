#pragma once

#include <glm/glm.hpp>

namespace game {

// The part of the window the game is played in. The game is a portrait phone
// game: on a window wider than the 1080 x 1920 reference shape it keeps that
// shape, full height and centred, and the background fills the sides; on a
// portrait window it is the whole window. Pixels: origin top-left, y down.
struct GameColumn {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    static GameColumn of(glm::ivec2 window);

    // A window point in the column's own pixels, and back.
    glm::vec2 fromWindow(glm::vec2 windowPixel) const { return windowPixel - glm::vec2(origin); }
    glm::vec2 toWindow(glm::vec2 columnPixel) const { return columnPixel + glm::vec2(origin); }
    bool operator==(const GameColumn&) const = default;
};

}  // namespace game
