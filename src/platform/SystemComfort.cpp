#include "platform/SystemComfort.h"

namespace platform {

// The desktop window has no system-wide wish to ask for.
SystemComfort systemComfort() {
    return {};
}

}  // namespace platform
