#pragma once

namespace engine {

// The fragment shader of the renderers that draw a texture tinted by a colour
// (flat quads, particles): it reads vUv and vColour and samples "picture".
extern const char* const TintedTextureShader;

}  // namespace engine
