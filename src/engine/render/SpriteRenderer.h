#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A flat picture in the 3D world (the platform below the shape), drawn facing
// the node's -z side at the node's world pose. Data only: the scene renderer draws it.
class SpriteRenderer : public Component {
public:
    SpriteRenderer(std::string texturePath, glm::vec2 size)
        : texture(std::move(texturePath)), size(size) {}
    ~SpriteRenderer() override;

    // Every sprite active in the hierarchy under root, in tree order.
    static std::vector<SpriteRenderer*> activeUnder(const Node& root);
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    std::string texture;
    // Width and height in the node's units; the sprite's bounds.
    glm::vec2 size;
    glm::vec4 color{1.0f};
    // The part of the texture shown (u0, v0, u1, v1 with v up): all of it, or a sheet's cell.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Drawn before the cubes, in this order among sprites.
    int order = 0;
};

}  // namespace engine
