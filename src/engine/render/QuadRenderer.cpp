#include "engine/render/QuadRenderer.h"

#include <string>

#include "engine/render/BlendedPass.h"
#include "engine/render/TintedTextureShader.h"

namespace engine {

namespace {

// A vertex is one corner of the unit quad.
constexpr VertexAttribute Layout[] = {{"corner", 2}};

// Its inputs are written from the layout above.
const char* VertexShader = R"(
uniform mat4 transform;
uniform vec4 uvRect;
uniform vec4 bottomColour;
uniform vec4 topColour;

out vec2 vUv;
out vec4 vColour;

void main() {
    vec2 t = corner + 0.5;
    vUv = mix(uvRect.xy, uvRect.zw, t);
    vColour = mix(bottomColour, topColour, t.y);
    gl_Position = transform * vec4(corner, 0.0, 1.0);
}
)";

// The same from a layer of a texture array.
const char* LayerFragmentShader = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2DArray pictures;
uniform float layer;
out vec4 fragColour;

void main() {
    fragColour = texture(pictures, vec3(vUv, layer)) * vColour;
}
)";

}  // namespace

bool QuadRenderer::init() {
    std::string vertexShader = GlVertexArray::shaderInputs(Layout) + VertexShader;
    if (!program.build("quad", vertexShader, TintedTextureShader)) return false;
    white = Texture::white();
    // Two triangles wound counter-clockwise as seen from the camera at -z.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
    // The shader adds 0.5 to a corner, so (-0.5, -0.5) becomes t = (0, 0) and takes uvRect.xy with
    // bottomColour, while (0.5, 0.5) takes uvRect.zw with topColour.
    vertexArray.create(Layout);
    vertexArray.setVertices(corners, sizeof corners, GlVertexArray::Use::Static);
    return true;
}

void QuadRenderer::draw(const glm::mat4& viewProjection, const Quad& quad) {
    if (!program.valid()) return;
    BlendedPass pass(quad.depthTest, BlendedPass::Alpha::Gather);
    if (quad.layers && quad.layers->valid()) {
        // Built at its first use: most renderers never draw from an array, and
        // on software GL every program costs memory.
        if (!layerProgram.valid() && !layerProgramTried) {
            layerProgramTried = true;
            layerProgram.build("quad layer", GlVertexArray::shaderInputs(Layout) + VertexShader,
                               LayerFragmentShader);
        }
        if (!layerProgram.valid()) return;
        layerProgram.use();
        layerProgram.set("transform", viewProjection * quad.model);
        layerProgram.set("uvRect", quad.uvRect);
        layerProgram.set("bottomColour", quad.bottomColour);
        layerProgram.set("topColour", quad.topColour);
        layerProgram.set("pictures", 0);
        layerProgram.set("layer", static_cast<float>(quad.layer));
        quad.layers->bind(0);
        vertexArray.drawTriangles(6);
        return;
    }
    program.use();
    program.set("transform", viewProjection * quad.model);
    program.set("uvRect", quad.uvRect);
    program.set("bottomColour", quad.bottomColour);
    program.set("topColour", quad.topColour);
    program.set("picture", 0);
    (quad.texture && quad.texture->valid() ? *quad.texture : white).bind(0);
    vertexArray.drawTriangles(6);
}

}  // namespace engine
