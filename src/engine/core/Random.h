#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's random generator: uniform whole numbers in [min, max) and
// floats in [min, max]. One instance serves the game; seed it for replays.
class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : engine(seed) {}
    void seed(std::uint64_t s) { engine.seed(s); }

    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine;
};

// The board's own generator, seeded separately from the engine's: next(n)
// gives a whole number in [0, n).
class BoardRandom {
public:
    explicit BoardRandom(std::uint64_t seed) : engine(seed) {}
    void seed(std::uint64_t s) { engine.seed(s); }
    int next(int exclusiveMax);

private:
    std::mt19937 engine;
};

}  // namespace engine
