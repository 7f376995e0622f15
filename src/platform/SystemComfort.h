#pragma once

namespace platform {

// What the system says the player wishes for, where the platform says it: less
// motion (the browser's prefers-reduced-motion) and larger text. The desktop
// says nothing (both false); the browser build fills in the motion wish.
struct SystemComfort {
    bool reducedMotion = false;
    bool largerText = false;
};

// Asked each time a setting the player never chose is read, so a change of
// the system's wish shows at once.
SystemComfort systemComfort();

}  // namespace platform
