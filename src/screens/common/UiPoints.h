#pragma once

#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace game {

// Conversions between canvas points (canvas units, origin at the canvas
// middle, y up) and the local positions of interface nodes, so icons can fly
// between nodes that sit in different parents.
class UiPoints {
public:
    // Where the node's pivot is on the canvas.
    static glm::vec2 canvasPointOf(const engine::Node& node);
    // The local position that puts the node's pivot on the canvas point (z kept).
    static glm::vec3 localPositionAt(const engine::Node& node, glm::vec2 canvasPoint);
    // The size of the canvas the node is drawn on (the reference size without one).
    static glm::vec2 canvasSizeOf(const engine::Node& node);
};

}  // namespace game
