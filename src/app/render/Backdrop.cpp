#include "app/render/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/res/Resources.h"

namespace game {

namespace {

// The veil over the copies beside the game column.
constexpr glm::vec4 SideVeil{0.16f, 0.12f, 0.3f, 0.18f};

// The quad of a rectangle of the screen (pixels, origin top-left, y down) under
// the identity view-projection.
glm::mat4 screenRect(glm::vec2 origin, glm::vec2 size, glm::ivec2 screen) {
    glm::vec2 centre = origin + size * 0.5f;
    glm::vec2 ndc(centre.x / screen.x * 2.0f - 1.0f, 1.0f - centre.y / screen.y * 2.0f);
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(ndc, 0.0f));
    return glm::scale(model, glm::vec3(2.0f * size / glm::vec2(screen), 1.0f));
}

}  // namespace

bool Backdrop::init(TextureCache& textures) {
    if (!quads.init()) return false;
    if (engine::Resources::exists("textures/background.png"))
        // Drawn at its own size or larger, a texel a pixel or more: no smaller levels.
        background = textures.get("textures/background.png", {.mipmaps = false});
    if (!background)
        engine::Log::error("the background picture textures/background.png is missing");
    engine::Sampler::makeLevelZero(fullSize);
    return true;
}

void Backdrop::draw(glm::ivec2 screen, const GameColumn& column) {
    fullSize.bind(0);
    if (column.size.x <= 0 || column.size.x >= screen.x)
        drawCover(screen);
    else
        drawBesideColumn(screen, column);
    engine::Sampler::unbind(0);
}

engine::Quad Backdrop::pictureQuad(const glm::mat4& model) const {
    engine::Quad quad;
    quad.model = model;
    quad.texture = background && background->valid() ? background : nullptr;
    // Without the picture, its two colours as a plain gradient.
    if (!quad.texture) {
        quad.bottomColour = {0.84f, 0.78f, 0.95f, 1.0f};
        quad.topColour = {0.62f, 0.84f, 0.97f, 1.0f};
    }
    return quad;
}

void Backdrop::drawCover(glm::ivec2 screen) {
    // Cover the screen with the 1080 x 1920 picture, cropping what sticks out.
    float scale = std::max(screen.y / 1920.0f, screen.x / 1080.0f);
    glm::vec2 covered = glm::vec2(1080.0f, 1920.0f) * scale / glm::vec2(screen);
    quads.draw(glm::mat4(1.0f),
               pictureQuad(glm::scale(glm::mat4(1.0f), glm::vec3(2.0f * covered, 1.0f))));
}

void Backdrop::drawBesideColumn(glm::ivec2 screen, const GameColumn& column) {
    // The column shows the whole picture, as a portrait screen would; copies
    // of the same size stand beside it, every other one mirrored.
    const glm::vec2 tile(column.size);
    const int reach = static_cast<int>(std::ceil(column.origin.x / tile.x));
    for (int k = -reach; k <= reach; ++k) {
        glm::vec2 origin(column.origin.x + k * tile.x, column.origin.y);
        engine::Quad quad = pictureQuad(screenRect(origin, tile, screen));
        if (k % 2 != 0) quad.uvRect = {1.0f, 0.0f, 0.0f, 1.0f};
        quads.draw(glm::mat4(1.0f), quad);
    }
    engine::Quad veil;
    veil.bottomColour = veil.topColour = SideVeil;
    const glm::vec2 left(column.origin.x, screen.y);
    veil.model = screenRect({0, 0}, left, screen);
    quads.draw(glm::mat4(1.0f), veil);
    const float rightStart = static_cast<float>(column.origin.x + column.size.x);
    veil.model = screenRect({rightStart, 0}, {screen.x - rightStart, screen.y}, screen);
    quads.draw(glm::mat4(1.0f), veil);
}

}  // namespace game
