#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GlVertexArray.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;

// One spark of a burst: a camera-facing square.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.2f;  // world units across
    glm::vec4 colour{1.0f};
};

// Draws a batch of particles in one call, additively blended so bursts glow,
// with a soft round spot unless another texture is given.
class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool init();
    void draw(const Camera& camera, std::span<const Particle> particles,
              const Texture* texture = nullptr);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 colour;
    };
    GlProgram program;
    Texture dot;
    std::vector<Vertex> vertices;
    GlVertexArray vertexArray;
};

}  // namespace engine
