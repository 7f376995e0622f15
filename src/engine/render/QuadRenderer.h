#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/GlVertexArray.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArray.h"

namespace engine {

// A flat picture in the 3D pass (background, platform): unlit, alpha-blended.
struct Quad {
    glm::mat4 model{1.0f};             // places the unit quad (-0.5..0.5 in x and y, facing -z)
    const Texture* texture = nullptr;  // none: plain colour
    // Or a layer of a texture array (a picture the cubes show).
    const TextureArray* layers = nullptr;
    int layer = 0;
    glm::vec4 bottomColour{1.0f};  // multiplies the texture; blends to topColour
    glm::vec4 topColour{1.0f};
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 with v up
    bool depthTest = false;
};

// Draws single textured quads with a given view-projection. The identity
// view-projection and a model scaled by 2 cover the whole screen.
class QuadRenderer {
public:
    QuadRenderer() = default;
    QuadRenderer(const QuadRenderer&) = delete;
    QuadRenderer& operator=(const QuadRenderer&) = delete;

    bool init();
    void draw(const glm::mat4& viewProjection, const Quad& quad);

private:
    GlProgram program;
    GlProgram layerProgram;
    bool layerProgramTried = false;
    Texture white;
    GlVertexArray vertexArray;
};

}  // namespace engine
