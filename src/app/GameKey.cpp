#include "app/GameKey.h"

#include <array>

namespace game {

namespace {

struct KeyName {
    GameKey key;
    std::string_view name;
    SDL_Keycode code;
};

constexpr std::array<KeyName, 7> Keys{{
    {GameKey::Escape, "escape", SDLK_ESCAPE},
    {GameKey::Space, "space", SDLK_SPACE},
    {GameKey::P, "p", SDLK_p},
    {GameKey::H, "h", SDLK_h},
    {GameKey::U, "u", SDLK_u},
    {GameKey::M, "m", SDLK_m},
    {GameKey::F11, "f11", SDLK_F11},
}};

}  // namespace

std::optional<GameKey> gameKeyNamed(std::string_view name) {
    for (const KeyName& entry : Keys)
        if (entry.name == name) return entry.key;
    return std::nullopt;
}

std::string_view gameKeyName(GameKey key) {
    for (const KeyName& entry : Keys)
        if (entry.key == key) return entry.name;
    return "";
}

std::optional<GameKey> gameKeyOf(SDL_Keycode code) {
    // A phone's back key is Esc.
    if (code == SDLK_AC_BACK) return GameKey::Escape;
    for (const KeyName& entry : Keys)
        if (entry.code == code) return entry.key;
    return std::nullopt;
}

}  // namespace game
