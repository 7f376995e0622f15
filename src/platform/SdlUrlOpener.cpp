/*
 * Calls SDL_OpenURL, where a nonzero result means failure, and then logs SDL's error text.
 */
#include "platform/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace platform {

void SdlUrlOpener::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        engine::Log::warning("the system could not open " + url + ": " + SDL_GetError());
}

}  // namespace platform
