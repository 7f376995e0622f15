#include "engine/render/ParticleRenderer.h"

#include <glad/gl.h>

#include <cstddef>

#include "engine/render/Camera.h"

namespace engine {

namespace {

const char* VertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 viewProjection;
out vec2 vUv;
out vec4 vColour;

void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* FragmentShader = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D spot;
out vec4 fragColour;

void main() {
    fragColour = texture(spot, vUv) * vColour;
}
)";

}  // namespace

ParticleRenderer::~ParticleRenderer() {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
}

bool ParticleRenderer::init() {
    if (!program.build("particles", VertexShader, FragmentShader)) return false;
    dot = Texture::softDot();
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::draw(const Camera& camera, std::span<const Particle> particles,
                            const Texture* texture) {
    if (!program.valid() || particles.empty()) return;
    // The camera's right and up axes in the world, so each square faces it.
    glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0);
    glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
    vertices.clear();
    for (const Particle& p : particles) {
        glm::vec3 r = right * (p.size * 0.5f);
        glm::vec3 u = up * (p.size * 0.5f);
        Vertex a{p.position - r - u, {0, 0}, p.colour};
        Vertex b{p.position + r - u, {1, 0}, p.colour};
        Vertex c{p.position + r + u, {1, 1}, p.colour};
        Vertex d{p.position - r + u, {0, 1}, p.colour};
        vertices.insert(vertices.end(), {a, b, c, a, c, d});
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(),
                 GL_STREAM_DRAW);

    // Sparks hide behind cubes but do not hide each other. They are laid over
    // what is behind them rather than added to it: on the game's pale sky an
    // added colour would wash out to white.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    program.use();
    program.set("viewProjection", camera.viewProjection());
    program.set("spot", 0);
    (texture && texture->valid() ? *texture : dot).bind(0);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
