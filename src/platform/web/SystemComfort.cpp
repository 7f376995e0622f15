#include "platform/SystemComfort.h"

#include <emscripten.h>

namespace platform {

// The browser's media query; false where the page cannot ask.
SystemComfort systemComfort() {
    SystemComfort wish;
    wish.reducedMotion =
        EM_ASM_INT({
            return (typeof window !=
                    = 'undefined' && window.matchMedia &&
                      window.matchMedia('(prefers-reduced-motion: reduce)').matches)
                       ? 1
                       : 0;
        }) != 0;
    return wish;
}

}  // namespace platform
