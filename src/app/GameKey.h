#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

namespace game {

// The keys the game answers on the desktop. Esc is back (a phone's back key
// maps to it too), Space and P pause, H hints, U undoes, M switches the sound,
// F11 switches full screen.
enum class GameKey { Escape, Space, P, H, U, M, F11 };

// The simulator's names: "escape", "space", "p", "h", "u", "m", "f11".
std::optional<GameKey> gameKeyNamed(std::string_view name);
std::string_view gameKeyName(GameKey key);
// The window's keys; nothing for a key the game does not use.
std::optional<GameKey> gameKeyOf(SDL_Keycode key);

}  // namespace game
