#include "platform/SystemComfort.h"

#include <emscripten.h>

namespace platform {

namespace {

// The browser's media query; 0 where the page cannot ask.
EM_JS(int, tricube_prefers_reduced_motion, (), {
    try {
        return window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

}  // namespace

SystemComfort systemComfort() {
    SystemComfort wish;
    wish.reducedMotion = tricube_prefers_reduced_motion() != 0;
    return wish;
}

}  // namespace platform
