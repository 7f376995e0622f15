#pragma once

#include <glm/glm.hpp>

#include "app/GameColumn.h"
#include "app/render/TextureCache.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Sampler.h"
#include "engine/render/Texture.h"

namespace game {

// The picture behind everything: the background texture scaled to cover the
// screen as the game's background controller scales it (by the larger of
// height / 1920 and width / 1080), centred. Beside a game column narrower
// than the screen it is repeated, mirrored so that the copies meet without a
// seam, and the copies at the sides are veiled a little so the column reads
// as the game.
class Backdrop {
public:
    // The picture comes from the cache the interface uses too (its home screen
    // shows the same background).
    bool init(TextureCache& textures);
    // An empty column is the whole screen.
    void draw(glm::ivec2 screenPixels, const GameColumn& column = {});

private:
    void drawCover(glm::ivec2 screen);
    void drawBesideColumn(glm::ivec2 screen, const GameColumn& column);
    engine::Quad pictureQuad(const glm::mat4& model) const;

    engine::QuadRenderer quads;
    const engine::Texture* background = nullptr;
    // Drawn about screen size or larger, it needs no smaller copies: the
    // backdrop samples the full-size picture only, as a texture without them would.
    engine::Sampler fullSize;
};

}  // namespace game
