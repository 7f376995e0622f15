#pragma once

#include <cstdint>

namespace art {

// Deterministic pseudo-random numbers for scattered decoration, the same on
// every machine (std distributions are not).
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state(seed) {}
    // A float in [0, 1).
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state >> 8) / float(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state;
};

}  // namespace art
