#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "engine/render/GlProgram.h"
#include "engine/render/GlVertexArray.h"
#include "engine/render/TextureArray.h"

namespace engine {

class Camera;

// One cube to draw: where it is, which picture it shows and how it is lit up.
struct CubeInstance {
    glm::mat4 model{1.0f};
    int sheet = 0;  // picture sheet counted from 1; 0 draws a plain tile
    int cell = 1;   // cell of the sheet, 1..64
    // rgb: highlight colour; a: how far the tile colour moves towards it.
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 0.0f};
    float emissive = 0.0f;  // extra glow for pulses, 0..1
};

// The look shared by every cube.
struct CubeStyle {
    glm::vec3 tileColour{0.98f, 0.94f, 0.86f};
    glm::vec3 towardsLight{-0.3f, 0.65f, -0.7f};  // direction from the cubes to the light
    float ambient = 0.72f;
    float diffuse = 0.4f;
    float specular = 0.12f;
    float pictureInset = 0.1f;  // margin of tile round the picture, in face widths
    float seamShade = 0.22f;    // darkening where faces meet, so neighbours stay apart
    glm::vec3 glowColour{1.0f, 0.93f, 0.62f};
    float edgeRadius = 0.1f;  // of the rounded edges, in cube widths
    // Cubes at least this many pixels across get the rounded mesh; smaller ones the
    // plain box, whose shading bends the same way so the switch does not show.
    float detailPixels = 72.0f;
};

// Draws every cube of a frame instanced, one call per level of detail: a rounded
// tile with the picture of its sheet cell on every face.
class CubeRenderer {
public:
    CubeRenderer() = default;
    CubeRenderer(const CubeRenderer&) = delete;
    CubeRenderer& operator=(const CubeRenderer&) = delete;

    // Builds the mesh and shader; false (and an error in the log) when they fail.
    bool init();
    // sheets may be null: every cube then shows a plain tile.
    void draw(const Camera& camera, const TextureArray* sheets,
              std::span<const CubeInstance> cubes);

    // Read before init: a change later needs init again.
    CubeStyle style;
    int trianglesPerDetailedCube() const { return detailed.indexCount() / 3; }
    // How many cubes the last draw gave the rounded mesh.
    int detailedLastDraw() const { return detailedCount; }

private:
    void drawMesh(GlVertexArray& buffers, const void* instances, size_t count, float bevel);

    GlProgram program;
    TextureArray blank;
    // One mesh each, with its own instance buffer.
    GlVertexArray detailed;
    GlVertexArray plain;
    int detailedCount = 0;
};

}  // namespace engine
