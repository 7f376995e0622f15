#pragma once

#include <glm/glm.hpp>

#include "app/GameColumn.h"
#include "engine/render/QuadRenderer.h"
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
    bool init();
    // An empty column is the whole screen.
    void draw(glm::ivec2 screenPixels, const GameColumn& column = {});

private:
    void drawCover(glm::ivec2 screen);
    void drawBesideColumn(glm::ivec2 screen, const GameColumn& column);
    engine::Quad pictureQuad(const glm::mat4& model) const;

    engine::QuadRenderer quads;
    engine::Texture background;
};

}  // namespace game
