#include "platform/DesktopHaptics.h"

#include <emscripten/emscripten.h>

// Haptics in the browser: every request is counted and told to observers, as
// on the desktop, and the phone buzzes briefly where the browser lets a page
// do so (navigator.vibrate, once the player has touched the page; a browser
// without it stays still).
namespace platform {

namespace {

// How long the phone buzzes for each kind: a short tick for a selection, a
// firmer knock for a merge.
int millisecondsFor(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return 10;
        case HapticKind::LightImpact:
            return 20;
        case HapticKind::MediumImpact:
            return 35;
    }
    return 0;
}

}  // namespace

DesktopHaptics::~DesktopHaptics() = default;

void DesktopHaptics::play(HapticKind kind) {
    ++counts[static_cast<int>(kind)];
    played.push_back(kind);
    if (rumbleEnabled) rumble(kind);
    listeners.notify(kind);
}

void DesktopHaptics::rumble(HapticKind kind) {
    EM_ASM(
        {
            var touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
            if (navigator.vibrate && touched) navigator.vibrate($0);
        },
        millisecondsFor(kind));
}

_SDL_GameController* DesktopHaptics::openController() {
    return nullptr;
}

}  // namespace platform
