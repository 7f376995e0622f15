#pragma once

#include <optional>

#include "engine/render/Bitmap.h"

struct SDL_Surface;

namespace engine {

// Copies an SDL surface of any pixel format into an RGBA8 bitmap, row 0 at the
// top. Nothing when SDL cannot convert the surface (SDL_GetError says why); the
// surface itself is left to the caller.
std::optional<Bitmap> bitmapFromSurface(SDL_Surface* surface);

}  // namespace engine
