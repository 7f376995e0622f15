#include "engine/render/ParticleRenderer.h"

#include <string>

#include "engine/render/BlendedPass.h"
#include "engine/render/Camera.h"
#include "engine/render/TintedTextureShader.h"

namespace engine {

namespace {

// Its inputs are written from the layout in init.
const char* VertexShader = R"(
uniform mat4 viewProjection;
out vec2 vUv;
out vec4 vColour;

void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

}  // namespace

bool ParticleRenderer::init() {
    // In the order of Vertex's fields.
    static constexpr VertexAttribute Layout[] = {{"position", 3}, {"uv", 2}, {"colour", 4}};
    static_assert(sizeof(Vertex) == GlVertexArray::stride(Layout));
    std::string vertexShader = GlVertexArray::shaderInputs(Layout) + VertexShader;
    if (!program.build("particles", vertexShader, TintedTextureShader)) return false;
    dot = Texture::softDot();
    vertexArray.create(Layout);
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
    vertexArray.setVertices(vertices.data(), vertices.size() * sizeof(Vertex),
                            GlVertexArray::Use::Stream);

    // Sparks hide behind cubes but do not hide each other. They are laid over
    // what is behind them rather than added to it: on the game's pale sky an
    // added colour would wash out to white.
    BlendedPass pass(true, BlendedPass::Alpha::Keep);
    program.use();
    program.set("viewProjection", camera.viewProjection());
    program.set("picture", 0);
    (texture && texture->valid() ? *texture : dot).bind(0);
    vertexArray.drawTriangles(vertices.size());
}

}  // namespace engine
