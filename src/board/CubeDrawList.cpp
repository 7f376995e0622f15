#include "board/CubeDrawList.h"

#include <algorithm>

#include "board/CubeDesp.h"
#include "engine/core/Node.h"

namespace game {

glm::vec4 CubeDrawList::tintOf(const glm::vec4& color) {
    float fromWhite = 1.0f - std::min({color.r, color.g, color.b});
    return {color.r, color.g, color.b, std::clamp(fromWhite, 0.0f, 1.0f) * 0.6f};
}

void CubeDrawList::collect(const engine::Node& root, std::vector<engine::CubeInstance>& out) {
    std::vector<CubeDesp*> cubes;
    root.getComponentsInChildren(cubes, false);
    for (CubeDesp* cube : cubes) {
        if (cube->cubeType < 0) continue;  // parked in the pool
        engine::CubeInstance instance;
        instance.model = cube->node()->localToWorldMatrix();
        instance.sheet = cube->textureId;
        instance.cell = cube->posInTexture;
        instance.tint = tintOf(cube->material.color);
        out.push_back(instance);
    }
}

}  // namespace game
