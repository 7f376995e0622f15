#include "app/render/Backdrop.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/res/Resources.h"

namespace game {

bool Backdrop::init() {
    if (!quads.init()) return false;
    if (auto image = engine::loadPng(engine::Resources::pathOf("textures/background.png")))
        // Drawn about screen size or larger, so it needs no smaller copies.
        background = engine::Texture::fromImage(*image, {.mipmaps = false});
    else
        engine::Log::error("the background picture textures/background.png is missing");
    return true;
}

void Backdrop::draw(glm::ivec2 screen) {
    // Cover the screen with the 1080 x 1920 picture, cropping what sticks out.
    float scale = std::max(screen.y / 1920.0f, screen.x / 1080.0f);
    glm::vec2 covered = glm::vec2(1080.0f, 1920.0f) * scale / glm::vec2(screen);
    engine::Quad quad;
    quad.model = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * covered, 1.0f));
    quad.texture = background.valid() ? &background : nullptr;
    if (!quad.texture) {
        quad.bottomColour = {0.84f, 0.78f, 0.95f, 1.0f};
        quad.topColour = {0.62f, 0.84f, 0.97f, 1.0f};
    }
    quads.draw(glm::mat4(1.0f), quad);
}

}  // namespace game
