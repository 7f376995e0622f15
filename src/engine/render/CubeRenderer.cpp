#include "engine/render/CubeRenderer.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CubeMesh.h"

namespace engine {

namespace {

// Four steps round each edge look the same as eight at any cube size the game
// shows (the shading is per pixel), and cost half the vertices on llvmpipe.
constexpr int SegmentsPerEdge = 2;

// What one instance puts in the GPU buffer.
struct PackedInstance {
    glm::mat4 model;
    glm::vec4 tint;
    glm::vec4 picture;  // layer + 1 (0 for none), cell, emissive, unused
};

// The two buffers' layouts, in the order of CubeVertex's and PackedInstance's fields.
constexpr VertexAttribute MeshLayout[] = {{"position", 3}, {"normal", 3}, {"faceUv", 2},
                                          {"edge", 1},     {"faceU", 3},  {"faceV", 3}};
constexpr VertexAttribute InstanceLayout[] = {{"model", 16}, {"tint", 4}, {"picture", 4}};
static_assert(sizeof(CubeVertex) == GlVertexArray::stride(MeshLayout));
static_assert(sizeof(PackedInstance) == GlVertexArray::stride(InstanceLayout));

// Its inputs are written from the two layouts above.
const char* VertexShader = R"(
uniform mat4 viewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vFaceUv;
out float vEdge;
out vec3 vFaceU;
out vec3 vFaceV;
flat out vec4 vTint;
flat out vec4 vPicture;

void main() {
    vec4 world = model * vec4(position, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * normal;
    vFaceUv = faceUv;
    vEdge = edge;
    vFaceU = mat3(model) * faceU;
    vFaceV = mat3(model) * faceV;
    vTint = tint;
    vPicture = picture;
    gl_Position = viewProjection * world;
}
)";

const char* FragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vFaceUv;
in float vEdge;
in vec3 vFaceU;
in vec3 vFaceV;
flat in vec4 vTint;
flat in vec4 vPicture;

uniform sampler2DArray sheets;
uniform float sheetTexels;
uniform float pageRows;
uniform float maxLevel;
uniform vec3 eye;
uniform vec3 tileColour;
uniform vec3 towardsLight;
uniform float ambient;
uniform float diffuse;
uniform float specular;
uniform float pictureInset;
uniform float seamShade;
uniform vec3 glowColour;
uniform float bevelRadius;

out vec4 fragColour;

// The picture of one sheet cell at a spot of the face, transparent outside it.
// The sample is kept half a texel of the current mip level inside the cell, so
// a neighbouring cell never bleeds in.
vec4 pictureAt(vec2 local) {
    // A layer is 8 cells across and pageRows down (8 on a sheet), numbered
    // row by row from the top-left.
    int k = int(vPicture.y + 0.5) - 1;
    vec2 cellSize = vec2(0.125, 1.0 / pageRows);
    vec2 cellOrigin = vec2(float(k % 8), pageRows - 1.0 - float(k / 8)) * cellSize;
    vec2 uv = cellOrigin + local * cellSize;
    vec2 dx = dFdx(uv);
    vec2 dy = dFdy(uv);
    if (vPicture.x < 0.5 || any(lessThan(local, vec2(0.0))) || any(greaterThan(local, vec2(1.0))))
        return vec4(0.0);
    vec2 texels = vec2(sheetTexels, sheetTexels * pageRows * 0.125);
    float footprint = max(length(dx * texels), length(dy * texels));
    float level = clamp(ceil(log2(max(footprint, 1.0))), 0.0, maxLevel);
    vec2 margin = 0.5 * exp2(level) / texels;
    uv = clamp(uv, cellOrigin + margin, cellOrigin + cellSize - margin);
    return textureGrad(sheets, vec3(uv, vPicture.x - 1.0), dx, dy);
}

void main() {
    vec3 n = normalize(vNormal);
    float edge = vEdge;
    // On the plain box, bend the normal near the face's rim as the rounded mesh
    // would: towards the edge by (distance into the rim / radius).
    if (bevelRadius > 0.0) {
        vec2 a = vFaceUv - 0.5;
        vec2 t = clamp((abs(a) - (0.5 - bevelRadius)) / bevelRadius, 0.0, 1.0) * sign(a);
        vec3 bent = normalize(n + t.x * normalize(vFaceU) + t.y * normalize(vFaceV));
        edge = clamp((1.0 - dot(bent, n)) / (1.0 - 0.70710678), 0.0, 1.0);
        n = bent;
    }
    vec3 surface = mix(tileColour, vTint.rgb, vTint.a);

    vec2 local = (vFaceUv - pictureInset) / (1.0 - 2.0 * pictureInset);
    vec4 art = pictureAt(local);
    surface = mix(surface, art.rgb, art.a);

    // Soft key light from above left of the camera, a broad ambient, a faint gloss.
    vec3 l = normalize(towardsLight);
    vec3 v = normalize(eye - vWorld);
    float lit = ambient + diffuse * max(dot(n, l), 0.0);
    float gloss = specular * pow(max(dot(n, normalize(l + v)), 0.0), 24.0);
    vec3 colour = surface * lit + vec3(gloss);

    // Darker seams where faces meet keep touching cubes apart.
    colour *= 1.0 - seamShade * smoothstep(0.25, 1.0, edge);
    colour += glowColour * vPicture.z * 0.6;
    fragColour = vec4(colour, 1.0);
}
)";

// The mesh's corners and triangles, and an instance buffer for its cubes.
void upload(GlVertexArray& buffers, const CubeMesh& mesh) {
    buffers.create(MeshLayout, InstanceLayout);
    buffers.setVertices(mesh.vertices.data(), mesh.vertices.size() * sizeof(CubeVertex),
                        GlVertexArray::Use::Static);
    buffers.setIndices(mesh.indices);
}

}  // namespace

bool CubeRenderer::init() {
    std::string inputs = GlVertexArray::shaderInputs(MeshLayout, InstanceLayout);
    if (!program.build("cubes", inputs + VertexShader, FragmentShader)) return false;
    Bitmap clear(1, 1);
    blank = TextureArray::fromImages({clear}, 1);
    upload(detailed, CubeMesh::roundedBox(style.edgeRadius, SegmentsPerEdge));
    upload(plain, CubeMesh::box());
    return true;
}

void CubeRenderer::drawMesh(GlVertexArray& buffers, const void* instances, size_t count,
                            float bevel) {
    if (count == 0) return;
    buffers.setInstances(instances, count * sizeof(PackedInstance));
    program.set("bevelRadius", bevel);
    buffers.drawIndexedInstances(count);
}

void CubeRenderer::draw(const Camera& camera, const TextureArray* sheets,
                        std::span<const CubeInstance> cubes) {
    detailedCount = 0;
    if (!program.valid() || cubes.empty()) return;
    const TextureArray& art = sheets && sheets->valid() ? *sheets : blank;
    bool hasArt = &art != &blank;
    // Rows of cells down a layer: as many as across on a sheet, fewer or more
    // on the pages of pictures a level shows.
    const int pageRows = art.size().x > 0 ? std::max(1, art.size().y * 8 / art.size().x) : 8;

    // Large cubes get the rounded mesh. Each group is drawn nearest first, so the
    // depth test throws away hidden pixels before they are shaded.
    struct Sorted {
        float distance;
        PackedInstance instance;
    };
    std::vector<Sorted> large, small;
    glm::vec3 forward = camera.forward();
    float pixelsPerUnitAtOne =
        camera.screenSize().y / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    for (const CubeInstance& cube : cubes) {
        bool showsPicture = hasArt && cube.sheet >= 1 && cube.sheet <= art.layers() &&
                            cube.cell >= 1 && cube.cell <= 8 * pageRows;
        PackedInstance instance{cube.model, cube.tint,
                                glm::vec4(showsPicture ? static_cast<float>(cube.sheet) : 0.0f,
                                          static_cast<float>(cube.cell), cube.emissive, 0.0f)};
        float width = glm::length(glm::vec3(cube.model[0]));
        float distance = glm::dot(glm::vec3(cube.model[3]) - camera.position, forward);
        bool detailedEnough = distance <= camera.nearPlane ||
                              width * pixelsPerUnitAtOne / distance >= style.detailPixels;
        (detailedEnough ? large : small).push_back({distance, instance});
    }
    std::vector<PackedInstance> packed;
    packed.reserve(cubes.size());
    for (auto* group : {&large, &small}) {
        std::sort(group->begin(), group->end(),
                  [](const Sorted& a, const Sorted& b) { return a.distance < b.distance; });
        for (const Sorted& entry : *group)
            packed.push_back(entry.instance);
    }
    size_t front = large.size();
    detailedCount = static_cast<int>(front);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    program.use();
    program.set("viewProjection", camera.viewProjection());
    program.set("eye", camera.position);
    program.set("tileColour", style.tileColour);
    program.set("towardsLight", style.towardsLight);
    program.set("ambient", style.ambient);
    program.set("diffuse", style.diffuse);
    program.set("specular", style.specular);
    program.set("pictureInset", style.pictureInset);
    program.set("seamShade", style.seamShade);
    program.set("glowColour", style.glowColour);
    program.set("sheetTexels", static_cast<float>(art.size().x));
    program.set("pageRows", static_cast<float>(pageRows));
    program.set("maxLevel", static_cast<float>(art.maxLevel()));
    program.set("sheets", 0);
    art.bind(0);

    drawMesh(detailed, packed.data(), front, 0.0f);
    drawMesh(plain, packed.data() + front, packed.size() - front, style.edgeRadius);
    glDisable(GL_CULL_FACE);
}

}  // namespace engine
