#pragma once

#include <glm/glm.hpp>

#include "engine/render/QuadRenderer.h"
#include "engine/render/Texture.h"

namespace game {

// The picture behind everything: the background texture scaled to cover the
// screen as the game's background controller scales it (by the larger of
// height / 1920 and width / 1080), centred.
class Backdrop {
public:
    bool init();
    void draw(glm::ivec2 screenPixels);

private:
    engine::QuadRenderer quads;
    engine::Texture background;
};

}  // namespace game
