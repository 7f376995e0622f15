#pragma once

#include "engine/render/Bitmap.h"

struct SDL_Window;

namespace game {

// The window's icon, made from the game's own art: a cube's tile with the
// first picture of the first sheet (a red apple) on it, as a cube of the
// shape shows it.
class WindowIcon {
public:
    static constexpr int Size = 128;

    // Empty when the art is missing.
    static engine::Bitmap make();
    // Gives the window its icon; without the art the window keeps the system's.
    static void apply(SDL_Window* window);
};

}  // namespace game
