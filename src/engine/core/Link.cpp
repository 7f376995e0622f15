#include "engine/core/Link.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

void missingLink(const char* name) {
    std::string text = std::string(name) + " was reached before the scene linked it";
    Log::error(text);
    throw std::logic_error(text);
}

}  // namespace engine
