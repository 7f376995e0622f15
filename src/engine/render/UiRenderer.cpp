#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/BlendedPass.h"

namespace engine {

namespace {

// Shape modes, matched by the fragment shader.
constexpr float ModeImage = 0.0f;
constexpr float ModeRoundedRect = 1.0f;
constexpr float ModeShadow = 2.0f;
constexpr float ModeRadialImage = 3.0f;

// Its inputs are written from the layout in init.
const char* VertexShader = R"(
uniform mat4 projection;

out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec4 vShape;
flat out vec4 vBorderColour;

void main() {
    vUv = uv;
    vColour = colour;
    vLocal = local;
    vHalfSize = halfSize;
    vShape = shape;
    vBorderColour = borderColour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

const char* FragmentShader = R"(
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec4 vShape;
flat in vec4 vBorderColour;

uniform sampler2D picture;
// A layer of the picture sheets instead, when layer is 0 or more.
uniform sampler2DArray pictures;
uniform float layer;
out vec4 fragColour;

// Signed distance to a rounded box centred on the origin: negative inside.
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    int mode = int(vShape.x + 0.5);
    vec4 texel = layer < 0.0 ? texture(picture, vUv) : texture(pictures, vec3(vUv, layer));
    if (mode == 1) {
        float radius = min(vShape.y, min(vHalfSize.x, vHalfSize.y));
        float d = roundedBox(vLocal, vHalfSize, radius);
        float aa = max(fwidth(d), 1e-4);
        float inside = clamp(0.5 - d / aa, 0.0, 1.0);
        vec4 colour = vColour;
        if (vShape.z > 0.0) {
            float border = clamp(0.5 + (d + vShape.z) / aa, 0.0, 1.0);
            colour = mix(colour, vBorderColour, border);
        }
        fragColour = vec4(colour.rgb, colour.a * inside);
    } else if (mode == 2) {
        float blur = max(vShape.w, 1.0);
        float radius = min(vShape.y, min(vHalfSize.x, vHalfSize.y));
        float d = roundedBox(vLocal, vHalfSize, radius);
        float shade = 1.0 - smoothstep(-blur, blur, d);
        fragColour = vec4(vColour.rgb, vColour.a * shade);
    } else if (mode == 3) {
        // Clockwise from 12 o'clock; canvas y runs down.
        float angle = atan(vLocal.x, -vLocal.y);
        float turn = fract(angle / 6.28318530718 + 1.0);
        float step = length(fwidth(vLocal)) / (6.28318530718 * max(length(vLocal), 1.0));
        float shown = clamp((vShape.w - turn) / step + 0.5, 0.0, 1.0);
        if (vShape.w >= 1.0) shown = 1.0;
        fragColour = texel * vColour * vec4(1.0, 1.0, 1.0, shown);
    } else {
        fragColour = texel * vColour;
    }
}
)";

glm::vec2 rotated(glm::vec2 offset, float cosine, float sine) {
    // Counter-clockwise on a screen whose y runs down.
    return {offset.x * cosine + offset.y * sine, -offset.x * sine + offset.y * cosine};
}

}  // namespace

bool UiRenderer::init() {
    // In the order of Vertex's fields.
    static constexpr VertexAttribute Layout[] = {{"position", 2},    {"uv", 2},       {"colour", 4},
                                                 {"local", 2},       {"halfSize", 2}, {"shape", 4},
                                                 {"borderColour", 4}};
    static_assert(sizeof(Vertex) == GlVertexArray::stride(Layout));
    std::string vertexShader = GlVertexArray::shaderInputs(Layout) + VertexShader;
    if (!program.build("ui", vertexShader, FragmentShader)) return false;
    white = Texture::white();
    vertexArray.create(Layout);
    return true;
}

void UiRenderer::begin(glm::vec2 canvasSize) {
    begin(glm::ortho(0.0f, canvasSize.x, canvasSize.y, 0.0f, -1.0f, 1.0f));
}

void UiRenderer::begin(const glm::mat4& projectionMatrix) {
    projection = projectionMatrix;
    vertices.clear();
    current = {};
    hasSource = false;
    callsThisFrame = 0;
}

void UiRenderer::useSource(Source source) {
    if (source.layers &&
        (!source.layers->valid() || source.layer < 0 || source.layer >= source.layers->layers()))
        source = {};
    if (!source.layers && (!source.texture || !source.texture->valid())) source = {&white};
    if (!hasSource || !(source == current)) {
        flush();
        current = source;
        hasSource = true;
    }
}

void UiRenderer::pushQuad(const Vertex (&c)[4]) {
    vertices.insert(vertices.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
}

void UiRenderer::drawImage(const UiImage& image) {
    if (image.size.x <= 0 || image.size.y <= 0 || image.colour.a <= 0) return;
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill != UiFill::None && amount <= 0) return;
    useSource(image.layers ? Source{nullptr, image.layers, image.layer} : Source{image.texture});

    // The shown part in the image's own frame: x from the left edge, y from the top.
    glm::vec2 low{0.0f}, high = image.size;
    glm::vec4 uv = image.uvRect;
    if (image.fill == UiFill::Horizontal) {
        high.x = image.size.x * amount;
        uv.z = uv.x + (uv.z - uv.x) * amount;
    } else if (image.fill == UiFill::Vertical && image.fillFromTop) {
        high.y = image.size.y * amount;
        uv.y = uv.w - (uv.w - uv.y) * amount;
    } else if (image.fill == UiFill::Vertical) {
        low.y = image.size.y * (1.0f - amount);
        uv.w = uv.y + (uv.w - uv.y) * amount;
    }

    float radians = glm::radians(image.rotation);
    float cosine = std::cos(radians), sine = std::sin(radians);
    glm::vec2 pivot = image.pivot * image.size;
    glm::vec2 centre = image.size * 0.5f;
    float mode = image.fill == UiFill::Radial ? ModeRadialImage : ModeImage;
    glm::vec4 shape{mode, 0.0f, 0.0f, amount};

    const glm::vec2 frame[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const glm::vec2 texture[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec2 placed = image.position + rotated(frame[i] - pivot, cosine, sine);
        corners[i] = {placed, texture[i], image.colour,   frame[i] - centre,
                      centre, shape,      glm::vec4(0.0f)};
    }
    pushQuad(corners);
}

void UiRenderer::drawRoundedRect(const UiRoundedRect& rect) {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    // Shapes sample nothing, so they keep whatever texture the batch has.
    if (!hasSource) useSource({});
    glm::vec2 half = rect.size * 0.5f;
    float radians = glm::radians(rect.rotation);
    float cosine = std::cos(radians), sine = std::sin(radians);

    auto push = [&](glm::vec2 centre, float grow, const glm::vec4& colour, const glm::vec4& shape) {
        // The quad is grown so the antialiased rim or the blur fits inside it;
        // the shader works in the rect's own unturned units.
        glm::vec2 extent = half + grow;
        const glm::vec2 offsets[4] = {
            {-extent.x, -extent.y}, {extent.x, -extent.y}, extent, {-extent.x, extent.y}};
        Vertex corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = {centre + rotated(offsets[i], cosine, sine),
                          glm::vec2(0.5f),
                          colour,
                          offsets[i],
                          half,
                          shape,
                          rect.borderColour};
        pushQuad(corners);
    };
    glm::vec2 centre = rect.position + half;
    if (rect.shadowBlur > 0 && rect.shadowColour.a > 0)
        push(centre + rect.shadowOffset, rect.shadowBlur + 1.0f, rect.shadowColour,
             {ModeShadow, rect.radius, 0.0f, rect.shadowBlur});
    push(centre, 1.0f, rect.colour, {ModeRoundedRect, rect.radius, rect.borderWidth, 0.0f});
}

void UiRenderer::flush() {
    if (vertices.empty() || !program.valid()) {
        vertices.clear();
        return;
    }
    BlendedPass pass(false, BlendedPass::Alpha::Gather);
    program.use();
    program.set("projection", projection);
    program.set("picture", 0);
    program.set("pictures", 1);
    if (current.layers) {
        program.set("layer", static_cast<float>(current.layer));
        current.layers->bind(1);
        // Unit 0 is left active, as every other draw expects it.
        white.bind(0);
    } else {
        program.set("layer", -1.0f);
        (current.texture ? *current.texture : white).bind(0);
    }
    vertexArray.setVertices(vertices.data(), vertices.size() * sizeof(Vertex),
                            GlVertexArray::Use::Stream);
    vertexArray.drawTriangles(vertices.size());
    ++callsThisFrame;
    vertices.clear();
}

void UiRenderer::end() {
    flush();
}

}  // namespace engine
