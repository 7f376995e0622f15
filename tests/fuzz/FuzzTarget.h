#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

// A fuzz target takes any bytes and returns 0. It aborts, which libFuzzer
// reports as a crash and the replay test as a failure, when the code breaks
// a promise of its own (a round trip, a bound).
namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

// Millions of inputs make millions of error lines: none is echoed.
inline void quietLog() {
    static const bool muted = [] {
        engine::Log::setEchoEnabled(false);
        return true;
    }();
    (void)muted;
}

}  // namespace fuzz

// Built as a libFuzzer target (build/fuzz), a file hands its function to
// libFuzzer; in the normal suite it is only a function the replay test calls.
#ifdef TRICUBE_FUZZ_ENTRY
#define TRICUBE_FUZZ_TARGET(function)                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        return function(data, size);                                                    \
    }
#else
#define TRICUBE_FUZZ_TARGET(function)
#endif
