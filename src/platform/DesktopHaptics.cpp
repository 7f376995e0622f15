#include "platform/DesktopHaptics.h"

#include <SDL.h>

namespace platform {

namespace {

// Strength (of 0xFFFF) and length of a controller's rumble for each kind: a
// short tick for a selection, a firmer knock for a merge.
struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};

Rumble rumbleFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0x1800, 0x3000, 25};
        case HapticKind::LightImpact:
            return {0x3000, 0x4000, 40};
        case HapticKind::MediumImpact:
            return {0x7000, 0x6000, 70};
    }
    return {0, 0, 0};
}

}  // namespace

DesktopHaptics::~DesktopHaptics() {
    if (controller && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(controller);
}

void DesktopHaptics::play(HapticKind kind) {
    ++counts[static_cast<int>(kind)];
    played.push_back(kind);
    if (rumbleEnabled) rumble(kind);
    listeners.notify(kind);
}

void DesktopHaptics::rumble(HapticKind kind) {
    SDL_GameController* pad = openController();
    if (!pad) return;
    Rumble r = rumbleFor(kind);
    // A controller without rumble answers -1; nothing else to do then.
    SDL_GameControllerRumble(pad, r.low, r.high, r.milliseconds);
}

SDL_GameController* DesktopHaptics::openController() {
    // Nothing to ask before the app started SDL's game-controller subsystem.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return nullptr;
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller = SDL_GameControllerOpen(i);
        if (controller) break;
    }
    return controller;
}

}  // namespace platform
