/*
 * Multiplies the texel by the interpolated colour, alpha included, so white texels give the plain
 * colour.
 */
#include "engine/render/TintedTextureShader.h"

namespace engine {

const char* const TintedTextureShader = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D picture;
out vec4 fragColour;

void main() {
    fragColour = texture(picture, vUv) * vColour;
}
)";

}  // namespace engine
