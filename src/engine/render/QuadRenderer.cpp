#include "engine/render/QuadRenderer.h"

#include <glad/gl.h>

namespace engine {

namespace {

const char* VertexShader = R"(
layout(location = 0) in vec2 corner;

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

const char* FragmentShader = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D picture;
out vec4 fragColour;

void main() {
    fragColour = texture(picture, vUv) * vColour;
}
)";

}  // namespace

QuadRenderer::~QuadRenderer() {
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
}

bool QuadRenderer::init() {
    if (!program.build("quad", VertexShader, FragmentShader)) return false;
    white = Texture::white();
    // Two triangles wound counter-clockwise as seen from the camera at -z.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                             -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return true;
}

void QuadRenderer::draw(const glm::mat4& viewProjection, const Quad& quad) {
    if (!program.valid()) return;
    if (quad.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program.use();
    program.set("transform", viewProjection * quad.model);
    program.set("uvRect", quad.uvRect);
    program.set("bottomColour", quad.bottomColour);
    program.set("topColour", quad.topColour);
    program.set("picture", 0);
    (quad.texture && quad.texture->valid() ? *quad.texture : white).bind(0);
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
