#include "platform/SdlUrlOpener.h"

#include <emscripten/emscripten.h>

// A link in the browser opens in a new tab that knows nothing of the game's
// page (noopener): the opened page cannot reach back into the game's.
namespace platform {

void SdlUrlOpener::open(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
}

}  // namespace platform
