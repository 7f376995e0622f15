#pragma once

#include <vector>

#include "engine/render/CubeRenderer.h"

namespace engine {
class Node;
}

namespace game {

// Lists the cubes under a node for the cube renderer: each active cube that
// is not parked, with its world matrix, sheet, cell and tint.
class CubeDrawList {
public:
    static void collect(const engine::Node& root, std::vector<engine::CubeInstance>& out);
    // "_Color" as the renderer's tint: white leaves the tile alone, a colour
    // pulls it towards that colour the further it is from white.
    static glm::vec4 tintOf(const glm::vec4& color);
};

}  // namespace game
