#include "engine/core/Random.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // A draw on [0, 1] scaled into the range keeps both ends reachable.
    std::uniform_int_distribution<std::uint32_t> dist(0, 1u << 24);
    float t = static_cast<float>(dist(engine)) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int BoardRandom::next(int exclusiveMax) {
    if (exclusiveMax <= 0) return 0;
    std::uniform_int_distribution<int> dist(0, exclusiveMax - 1);
    return dist(engine);
}

}  // namespace engine
